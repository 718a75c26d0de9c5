/*
 * Builds a throwaway content directory and a small scene in which one round can be fired and its
 * effects on people, paths and cameras observed. The constructor prepares the files, the stores
 * and the engine; a test then calls `Build` once, adds a `Target` if the round should strike
 * somebody, and calls `Fire`, advancing time with `Frames`. `Build` has to come first, because the
 * other helpers use the objects it stores in the members. Those objects belong to the engine, so
 * their pointers are not to be used after it is gone.
 */
#include "bullet_world.h"
#include "../mission_records.h"

#include "core/stored_keys.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/statics.h"
#include "mission/enemy_counter.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/damage/damage_manager.h"

#include <cstdlib>
#include <fstream>

namespace bullet_camera_test {

namespace {

// Creates missing parent directories and replaces an existing file. The stream is a temporary that
// closes at the end of its statement, so the text is on disk when the function returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A null parent leaves the object at the root of the scene.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->SetActive(active);
    return go;
}

// Three steps up from `game/bullet_camera` leave the tests directory, so this is the `content`
// directory beside it.
const std::filesystem::path kBulletTemplate = (std::filesystem::path(KESTRUNE_TESTS_DIR) / "game/bullet_camera") /
                                              "../../../content/prefabs/bullets/bullet_cam.json";

}  // namespace

BulletWorld::BulletWorld() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bullet-cam-test-XXXXXX").string();
    // `mkdtemp` writes the chosen name over the X's in place, so the string must be modifiable and
    // holds the real path afterwards. A constructor cannot use the fatal test assertions, hence
    // the abort.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    std::filesystem::create_directories(content / "prefabs");
    std::filesystem::copy_file(kBulletTemplate, content / "prefabs/bullet_cam.json");
    // The least an animator needs here: one looping state and the bools that tests read back
    // through `Running`.
    Write(content / "anim/person.json",
          R"({"parameters": {"bools": ["Run", "Nervous", "Rub"]},
        "states": [{"name": "Idle", "length": 1, "loop": true}]})");
    engine::PrefsStore::ResetToInMemory();
    engine::StaticFields::Instance().ResetAll();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::PhysicsWorld>());
}

BulletWorld::~BulletWorld() {
    // The engine is closed before its content directory is deleted. Removal uses the overload with
    // an error code, because a failed delete must not throw from a destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void BulletWorld::Build(int levelNum, int people, int rifle) {
    // The mission and rifle are stored before any object exists, so components read them as they
    // come up.
    engine::Prefs::SetInt(game::keys::level_num, levelNum);
    engine::Prefs::SetInt(game::keys::level_num1, levelNum);
    engine::Prefs::SetInt(game::keys::gun, rifle);

    tavrin = Child(nullptr, "Tavrin Script");
    counter = tavrin->AddComponent<game::EnemyCounter>();
    counter->TotalEnemies = 9;
    tavrin->AddComponent<engine::AudioSource>()->SetEnabled(false);
    gunView = Child(nullptr, "GunView");
    gunView->AddComponent<engine::Camera>();
    marker = Child(nullptr, "Aim Marker");
    marker->SetTag("love");

    engine::GameObject* level = Child(nullptr, "Level_T(Clone)");
    characters = Child(level, "Characters");
    paths = Child(level, "Paths Run");
    for (int i = 0; i < people; ++i) {
        engine::GameObject* person = Child(characters, "Person " + std::to_string(i));
        // Person 0 stands at x = -20, person 3 at -23: well to the side of a round flying from the
        // origin along z.
        person->transform()->SetPosition({-20.0f - i, 0, 10});
        auto* animator = person->AddComponent<engine::Animator>();
        animator->controller = engine::Asset<engine::AnimatorController>("person");
        animator->SetEnabled(false);  // the rifle froze everyone
        // Inactive, one to a person, so a path that has been started can be told by its active
        // flag.
        Child(paths, "Path " + std::to_string(i), false);
    }
    // Brings the new objects up. The count is set again afterwards, so tests begin from nine
    // whatever this frame did to it.
    Frames(1);
    counter->TotalEnemies = 9;  // targets left standing unless a test says otherwise
}

game::bullet_follow_action* BulletWorld::Fire(engine::Vector3 at) {
    // The marker is moved before the round is created, so the round finds its aim point already in
    // place.
    marker->transform()->SetPosition(at);
    bullet =
        engine::Instantiate(engine::PrefabRef("bullet_cam"), {0, 0, 0}, engine::Quat::Identity());
    return bullet->GetComponent<game::bullet_follow_action>();
}

// The new person is added after those from `Build`, so with four people it is `Person(4)`. Its
// animator stays enabled, unlike theirs. A head is a 0.3 cube and a body a capsule 1.8 high; `tag`
// is set separately and has to match the part the test means.
engine::GameObject* BulletWorld::Target(const std::string& tag, bool head, engine::Vector3 at,
                                        int hp) {
    engine::GameObject* person = Child(characters, "Struck");
    person->SetTag(tag);
    person->transform()->SetPosition(at);
    person->AddComponent<engine::Animator>()->controller =
        engine::Asset<engine::AnimatorController>("person");
    person->AddComponent<game::DamageManager>()->hp = hp;
    if (head) {
        person->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    } else {
        auto* body = person->AddComponent<engine::CapsuleCollider>();
        body->radius = 0.3f;
        body->height = 1.8f;
    }
    // Passes the new position to physics at once, so a query made before the next step finds the
    // collider where the person stands.
    engine::Physics::SyncTransforms();
    return person;
}

void BulletWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

engine::GameObject* BulletWorld::Person(int i) const {
    return characters->transform()->GetChild(i)->gameObject();
}

engine::GameObject* BulletWorld::Path(int i) const {
    return paths->transform()->GetChild(i)->gameObject();
}

bool BulletWorld::Running(int person, const char* param) const {
    return Person(person)->GetComponent<engine::Animator>()->GetBool(param);
}

bool BulletWorld::AnimatorOn(int person) const {
    return Person(person)->GetComponent<engine::Animator>()->enabled();
}

}  // namespace bullet_camera_test
