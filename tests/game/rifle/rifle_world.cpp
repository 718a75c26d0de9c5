#include "rifle_world.h"
#include "../mission_records.h"

#include "core/stored_keys.h"
#include "engine/anim/animation.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/scene.h"
#include "engine/runtime/statics.h"
#include "engine/ui/canvas.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace rifle_test {

namespace {

// Registers a stand-in under the game's name unless the game has its own class of that name.
template <class T>
const engine::TypeInfo& StandIn(const char* gameName, const char* ownName) {
    // A function-local static, so the name is chosen once per type, on the first call, and stays
    // the same for the rest of the process. The lookup picks the second name when the game's class
    // is already registered, which keeps the two from colliding.
    static const engine::TypeInfo& info = engine::detail::DefineType<T>(
        engine::TypeRegistry::Instance().Find(gameName) ? ownName : gameName);
    return info;
}

// A component of the type registered under `name` (the game's class or the stand-in).
engine::Component* AddByName(engine::GameObject* go, const char* name) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(name);
    return type ? go->AddComponent(*type) : nullptr;
}

// The temporary stream closes at the end of the statement, so the text is written out before the
// engine is started on the folder.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A null parent leaves the object at the root of the scene. Passing `active` as false lets the
// caller add and fill components before the object goes live.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(active);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

engine::GameObject* Person(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* person = Child(parent, name);
    person->transform()->SetPosition({50, 0, 10});  // out of the line of fire
    person->AddComponent<engine::Animator>()->controller =
        engine::Asset<engine::AnimatorController>("person");
    return person;
}

// Walks the whole subtree, the starting object included, and adds to `n` without resetting it, so
// one total can run over several roots. Inactive objects count too.
void Collect(engine::GameObject* go, const std::string& name, int& n) {
    if (go->name() == name) ++n;
    for (engine::Transform* child : go->transform()->children())
        Collect(child->gameObject(), name, n);
}

}  // namespace

const engine::TypeInfo& LookControllerProbe::StaticType() {
    return StandIn<LookControllerProbe>("FPSController", "RifleTestLook");
}
const engine::TypeInfo& LevelReactionProbe::StaticType() {
    return StandIn<LevelReactionProbe>("LevelAIScript", "RifleTestLevelReaction");
}

void LookControllerProbe::Reflect(engine::TypeBuilder<LookControllerProbe>& t) {
    t.Field("sensitivityX", &LookControllerProbe::sensitivityX)
        .Field("sensitivityY", &LookControllerProbe::sensitivityY)
        .Field("sensitivityXMult", &LookControllerProbe::sensitivityXMult)
        .Field("sensitivityYMult", &LookControllerProbe::sensitivityYMult)
        .Field("delayMouse", &LookControllerProbe::delayMouse)
        .Field("stunY", &LookControllerProbe::stunY)
        .Field("Noise", &LookControllerProbe::Noise)
        .Field("rotationDif", &LookControllerProbe::rotationDif)
        .Field("direction", &LookControllerProbe::direction)
        .Field("localCameraRotationOffset", &LookControllerProbe::localCameraRotationOffset)
        .Method("HideGun", &LookControllerProbe::HideGun);
}

// Makes the three reactions callable by name; each one only records that it was called.
void LevelReactionProbe::Reflect(engine::TypeBuilder<LevelReactionProbe>& t) {
    t.Method("Level1", &LevelReactionProbe::Level1)
        .Method("Level2", &LevelReactionProbe::Level2)
        .Method("Level3", &LevelReactionProbe::Level3);
}

float FloatField(const engine::Component& c, const char* field) {
    const engine::FieldInfo* f = c.GetType().FindField(field);
    // NaN equals nothing, so a comparison with an expected number fails when the field is missing.
    if (!f) return NAN;
    float out = 0;
    engine::FieldCodec<float>::Read(out, f->get(c), nullptr);
    return out;
}

// A missing field reads as false, so only an expected true also shows that the field exists.
bool BoolField(const engine::Component& c, const char* field) {
    const engine::FieldInfo* f = c.GetType().FindField(field);
    bool out = false;
    if (f) engine::FieldCodec<bool>::Read(out, f->get(c), nullptr);
    return out;
}

// The person must carry an animator, as the result of the lookup is used directly.
bool AnimatorBool(engine::GameObject* person, const char* param) {
    return person->GetComponent<engine::Animator>()->GetBool(param);
}

bool AnimatorEnabled(engine::GameObject* person) {
    return person->GetComponent<engine::Animator>()->enabled();
}

RifleWorld::RifleWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rifle-test-XXXXXX").string();
    // `mkdtemp` replaces the X characters in place, so `pattern` holds the real folder name
    // afterwards. Without a folder no test can run, and a constructor has no result to report that
    // with, hence the abort.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    Write(content / "scenes/empty.json", R"({"name": "Empty", "objects": []})");
    Write(content / "prefabs/tracer.json", R"({"name": "Tracer"})");
    // Instances get "(Clone)" added to the prefab's name, so the tests count "BulletCam(Clone)"
    // and "Shell(Clone)". Renaming a prefab here would break those counts.
    Write(content / "prefabs/bullet_cam.json", R"({"name": "BulletCam"})");
    Write(content / "prefabs/shell.json",
          R"({"name": "Shell", "components": [{"type": "Rigidbody"}]})");
    // Declares the animator flags that the tests set and read on people; a new reaction flag has
    // to be added to this list.
    Write(content / "anim/person.json",
          R"({"parameters": {"bools": ["Run", "Walk", "Drunk", "Shoot"]},
        "states": [{"name": "Idle", "length": 1, "loop": true}]})");
    Write(content / "anim/clips/rifle_idle.json",
          R"({"length": 1, "wrapMode": "loop", "curves": []})");
    // The waits in the tests are chosen around the 0.6 s of this clip and the 1.0 s of the reload
    // clip, so changing a length means changing those waits.
    Write(content / "anim/clips/rifle_bolt.json",
          R"({"length": 0.6, "wrapMode": "once", "curves": []})");
    Write(content / "anim/clips/rifle_reload.json",
          R"({"length": 1.0, "wrapMode": "once", "curves": []})");
    // Registration has to come before `Build`, which adds both components by name.
    LookControllerProbe::StaticType();
    LevelReactionProbe::StaticType();
    // Preferences and static fields outlive a single test, so they are cleared before the engine
    // starts. Otherwise a stored magazine level or a rifle left inactive could leak into the next
    // test.
    engine::PrefsStore::ResetToInMemory();
    engine::StaticFields::Instance().ResetAll();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine->AddModule(std::make_unique<engine::AnimationModule>());
}

RifleWorld::~RifleWorld() {
    // The engine goes first, while its content folder still exists. The error code overload keeps
    // a failed removal from throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void RifleWorld::Build(int levelNum, int rifle, int magazineLevel, bool withAnimation) {
    // The settings are stored before any object is created, so components that read them on going
    // live see the values of this test.
    engine::Prefs::SetInt(game::keys::level_num, levelNum);
    engine::Prefs::SetInt(game::keys::level_num1, levelNum);
    engine::Prefs::SetInt(game::keys::gun, rifle);
    engine::Prefs::SetInt(game::keys::GunMagazine1, magazineLevel);
    engine::Prefs::SetInt(game::keys::user, 1);

    // Created inactive and switched on only after the panel, text and buttons are assigned, so the
    // outcome component does not start with empty references.
    tavrin = Child(nullptr, "Tavrin Script", false);
    outcome = tavrin->AddComponent<game::GameStat>();
    counter = tavrin->AddComponent<game::EnemyCounter>();
    engine::GameObject* failPanel = Child(nullptr, "FailPanel", false);
    outcome->FailPanel = failPanel;
    outcome->FailReason = failPanel->AddComponent<engine::Text>();
    outcome->StealthButton = Child(nullptr, "OutcomeStealth", false);
    outcome->GunView = Child(nullptr, "GunView");
    outcome->home_btn = Child(nullptr, "HomeButton", false);
    tavrin->SetActive(true);

    engine::GameObject* levels = Child(nullptr, "Levels");
    reaction = static_cast<engine::Behaviour*>(AddByName(levels, "LevelAIScript"));
    reaction->SetEnabled(false);

    // The order of creation below is what the tests index by: the target before the walker, path 0
    // before path 1.
    engine::GameObject* level = Child(nullptr, "Level_T(Clone)");
    characters = Child(level, "Characters");
    Person(characters, "Real Target");
    Person(characters, "Walker");
    paths = Child(level, "Paths Run");
    Child(paths, "Path 0");
    Child(paths, "Path 1");
    targetText = Child(nullptr, "Target Text");
    targetText->AddComponent<engine::Text>();
    targetPicture = Child(nullptr, "TargetImageBg");

    rig = Child(nullptr, "Player");
    look = static_cast<engine::Behaviour*>(AddByName(rig, "FPSController"));
    // The game's look starts pitched down; the people here stand level with the view.
    for (const char* pitch : {"rotationY", "rotationYtemp"})
        if (const engine::FieldInfo* f = look->GetType().FindField(pitch))
            f->set(*look, engine::Value(0.0f), nullptr);
    view = Child(rig, "FPSCamera");
    view->SetTag("MainCamera");
    camera = view->AddComponent<engine::Camera>();
    // The unzoomed view; the zoom test expects the camera to ease back to this value.
    camera->fieldOfView = 60;

    fireButton = Child(nullptr, "FireButton");
    sliderObject = Child(nullptr, "Slider");
    slider = sliderObject->AddComponent<engine::Slider>();
    // Matches the last index of the four-entry zoom list assigned to the rifle below, so each
    // slider step has an entry.
    slider->SetMaxValue(3);
    touchCanvas = Child(nullptr, "CFCanvas");
    touchCanvas->AddComponent<engine::Canvas>();
    scope = Child(nullptr, "Scope", false);
    Child(scope, "Frame");
    rangeText = Child(Child(scope, "Range"), "RangeText")->AddComponent<engine::Text>();
    marker = Child(nullptr, "Marker");
    marker->SetTag("love");
    headshotBanner = Child(nullptr, "Headshot", false);
    stealthButton = Child(nullptr, "Stealth", false);
    for (int i = 0; i < 4; ++i)
        bulletIcons.push_back(Child(nullptr, "Icon" + std::to_string(i), false));

    // Stays inactive until every reference of the rifle is filled in, and is switched on as the
    // last step before time runs.
    rifleObject = Child(view, "Rifle", false);
    rifleObject->transform()->SetLocalPosition({0.2f, -0.3f, 0.5f});
    // Only tests that follow the bolt or reload cycle ask for the clips; the others run the rifle
    // without an animation component.
    if (withAnimation) {
        auto* anim = rifleObject->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->clips = {{"Idle", engine::Asset<engine::AnimationClip>("rifle_idle")},
                       {"Bolt", engine::Asset<engine::AnimationClip>("rifle_bolt")},
                       {"Reload", engine::Asset<engine::AnimationClip>("rifle_reload")}};
    }
    gun = rifleObject->AddComponent<game::Gun>();
    gun->Bullets = engine::PrefabRef("tracer");
    gun->my_Bullet = engine::PrefabRef("bullet_cam");
    gun->Shell = engine::PrefabRef("shell");
    gun->ShellSpawn = rifleObject->transform();
    gun->BulletInstantiatePoint = rifleObject;
    gun->NormalCamera = camera;
    gun->ZoomFOVLists = {40, 30, 20, 10};
    gun->slide = slider;
    gun->MyScope = scope;
    gun->FireButton = fireButton;
    gun->Slider = sliderObject;
    gun->CFCanvas = touchCanvas;
    gun->HeadshotImage = headshotBanner;
    gun->StealthButton = stealthButton;
    gun->go = marker;
    for (engine::GameObject* icon : bulletIcons) gun->BulletsImage.emplace_back(icon);
    rifleObject->SetActive(true);
    // Runs 18 frames at 60 per second. Time measured in a test therefore starts 0.3 s into the
    // clock, which is how a wait of 0.6 s passes a cooldown ending at 0.8 s.
    Seconds(0.3f);  // past the fire rate measured from the start of the clock
}

// The collider kind decides how a hit is taken: the tests use a box for a head shot and a capsule
// for a body shot. A negative `hp`, the default, leaves out the damage component.
engine::GameObject* RifleWorld::Place(const std::string& name, const std::string& tag,
                                      engine::ColliderKind kind, float distance, int hp) {
    engine::GameObject* thing = Child(nullptr, name, false);
    thing->SetTag(tag);
    thing->transform()->SetPosition({0, 0, distance});
    switch (kind) {
        case engine::ColliderKind::Box:
            thing->AddComponent<engine::BoxCollider>();
            break;
        case engine::ColliderKind::Sphere:
            thing->AddComponent<engine::SphereCollider>();
            break;
        case engine::ColliderKind::Capsule:
            thing->AddComponent<engine::CapsuleCollider>();
            break;
    }
    thing->AddComponent<engine::Animator>()->controller =
        engine::Asset<engine::AnimatorController>("person");
    if (hp >= 0) thing->AddComponent<game::DamageManager>()->hp = hp;
    thing->SetActive(true);
    // Pushes the new position to the physics world at once, so a test can shoot right after
    // placing the object without running a frame first.
    engine::Physics::SyncTransforms();
    return thing;
}

void RifleWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

// Assumes 60 frames per second and rounds a part of a frame up: 0.45 s gives 27 frames and 0.01 s
// gives 1. The small subtraction keeps a product that lands just above a whole number from costing
// an extra frame.
void RifleWorld::Seconds(float s) {
    Frames(static_cast<int>(std::ceil(s * 60 - 1e-3f)));
}

// Adds up the matches in every loaded scene, so an object is found wherever it was created.
int RifleWorld::Count(const std::string& name) const {
    int n = 0;
    for (engine::Scene* scene : engine->loadedScenes())
        for (engine::GameObject* root : scene->roots()) Collect(root, name, n);
    return n;
}

}  // namespace rifle_test
