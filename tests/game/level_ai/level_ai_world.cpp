/*
 * Builds a small stand-alone level in which the level reaction script can be run without the real
 * scene. The constructor makes a temporary content folder and an engine with physics, animation
 * and motion. Build() then creates the outcome script, banner, people, paths and the still
 * disabled reaction script, and ArmedMan() adds gunmen to that level. Miss() sets the reaction
 * off, Frames() and Seconds() move time on, and the remaining methods read the result back.
 * Build() must come before ArmedMan() and Miss(), which use the objects it creates.
 */
#include "level_ai_world.h"
#include "../mission_records.h"

#include "core/stored_keys.h"
#include "engine/anim/animation_module.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion_module.h"
#include "engine/motion/spline_follower.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/statics.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace level_ai_test {

ENGINE_REGISTER_COMPONENT(DoAnimationProbe)

namespace {

// Creates the folders on the way to the file, since the content folder starts without an anim
// folder.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A startle that plays for 0.2 s and returns to idle, so that each trigger can be seen.
constexpr const char* kPersonController = R"({
  "parameters": {"bools": ["Run", "Walk", "Nervous", "Die", "Shoot", "Laptop Close", "Rifle Run"],
                 "triggers": ["panic_trig"]},
  "states": [{"name": "Idle", "length": 1, "loop": true},
             {"name": "Flinch", "length": 0.2, "loop": false}],
  "transitions": [{"from": "any", "to": "Flinch", "when": ["panic_trig"], "notFrom": ["Flinch"]},
                  {"from": "Flinch", "to": "Idle", "exitTime": 1.0}]
})";

constexpr float kPathLength = 20;
constexpr float kPathSpeed = 2;

}  // namespace

// A null parent leaves the object at the root. With active false, a caller can add components and
// set their fields before switching the object on.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(active);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

LevelAIWorld::LevelAIWorld() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "level-ai-test-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the string must be writable and holds
    // the folder's path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    Write(content / "anim/person.json", kPersonController);
    // Stored settings and static fields outlive a single test, so both are cleared before the
    // engine is made. Otherwise a shot result such as Gun::Var1 would leak from one test into the
    // next.
    engine::PrefsStore::ResetToInMemory();
    engine::StaticFields::Instance().ResetAll();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine->AddModule(std::make_unique<engine::AnimationModule>());
    engine->AddModule(std::make_unique<engine::MotionModule>());
}

LevelAIWorld::~LevelAIWorld() {
    // The engine goes first, while its content folder still exists. The removal takes an error
    // code, so a failed clean-up does not throw out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void LevelAIWorld::Build(int mission, int user, LevelShape shape) {
    levelNum = mission;
    // The mission is stored before an object exists, so whatever reads it on starting up finds the
    // right one.
    engine::Prefs::SetInt(game::keys::level_num, mission);
    engine::Prefs::SetInt(game::keys::level_num1, mission);
    engine::Prefs::SetInt(game::keys::user, user);

    // Stays inactive until all the fields below are set, so the outcome script does not start with
    // its panels missing.
    engine::GameObject* tavrin = Child(nullptr, "Tavrin Script", false);
    outcome = tavrin->AddComponent<game::GameStat>();
    failPanel = Child(nullptr, "FailPanel", false);
    outcome->FailPanel = failPanel;
    outcome->FailReason = failPanel->AddComponent<engine::Text>();
    outcome->StealthButton = Child(nullptr, "OutcomeStealth", false);
    outcome->GunView = Child(nullptr, "GunView");
    outcome->home_btn = Child(nullptr, "HomeButton", false);
    engine::GameObject* panels = Child(nullptr, "Panels");
    panels->AddComponent<engine::Canvas>();
    outcome->CanvasOfPanel = panels;
    engine::GameObject* touch = Child(nullptr, "CFCanvas");
    touch->AddComponent<engine::Canvas>();
    outcome->CFCanvas = touch;
    tavrin->SetActive(true);

    // The banner: body -> (icon, text, fail marker); its scene text is the returning player's.
    banner = Child(nullptr, "Banner", false);
    engine::GameObject* body = Child(banner, "Body");
    Child(body, "Icon");
    bannerText = Child(body, "Text")->AddComponent<engine::Text>();
    bannerText->text = "scene text";
    failMarker = Child(body, "FailMarker", false);
    fireButton = Child(nullptr, "FireButton");
    playerCube = Child(nullptr, "PlayerCube");
    // Build() does not hand this object to the reaction script, which has to find the player for
    // itself.
    playerCube->SetTag("PlayerCube");
    playerCube->transform()->SetPosition({0, 0, -60});

    level = Child(nullptr, "Level_T(Clone)");
    characters = Child(level, "Characters");
    paths = Child(level, "Paths Run");
    for (int i = 0; i < shape.people; ++i) {
        engine::GameObject* person = Child(characters, "Person" + std::to_string(i));
        person->AddComponent<engine::Animator>()->controller =
            engine::Asset<engine::AnimatorController>("person");
        // Parts 0 to 2 are active and part 3 is not. Wounded() reads the child at index 3, so the
        // order and number of parts matter.
        for (int c = 0; c < 4; ++c) Child(person, "Part" + std::to_string(c), c != 3);
        people.push_back(person);

        const bool active = std::ranges::find(shape.activePaths, i) != shape.activePaths.end();
        // The path is created inactive and gets its state only at the end of the loop, once the
        // follower has its rider and speed; an active path would otherwise start without them.
        engine::GameObject* path = Child(paths, "Path" + std::to_string(i), false);
        // The paths lie side by side, 4 m apart: person 2 runs from (8, 0, 0) to (8, 0, 20).
        Child(path, "From")->transform()->SetPosition({4.0f * i, 0, 0});
        Child(path, "To")->transform()->SetPosition({4.0f * i, 0, kPathLength});
        auto* follower = path->AddComponent<engine::SplineFollower>();
        follower->rider = person->transform();
        follower->followSpeed = kPathSpeed;
        follower->smooth = false;
        path->SetActive(active);
    }

    levels = Child(nullptr, "Levels");
    script = levels->AddComponent<game::LevelAIScript>();
    // Left disabled, because enabling it is the event that starts the reaction, and that belongs
    // to Miss().
    script->SetEnabled(false);
    script->WarningImage = banner;
    script->FireButton = fireButton;
    // One frame lets the new objects start up before a test acts on them.
    Frames(1);
}

// The number ties a man to his rifle and marker through their names, so each man in a test needs
// his own. Number 2 puts the man at (20, 0, 30) and the marker at (20, 1.4, 29.5), half a metre
// nearer the player.
engine::GameObject* LevelAIWorld::ArmedMan(const std::string& name, int rifleNumber) {
    engine::GameObject* man = Child(characters, name);
    man->SetTag("Criminal");
    man->transform()->SetPosition({10.0f * rifleNumber, 0, 30});
    man->AddComponent<engine::Animator>()->controller =
        engine::Asset<engine::AnimatorController>("person");
    // The rifle is left at the level's origin and not at its marker, so a test can see that the
    // script moved it there.
    engine::GameObject* rifle = Child(level, "Enemy Gun" + std::to_string(rifleNumber));
    // Must be the rifle's first child, since the muzzle flash is read with GetChild(0).
    Child(rifle, "Flash", false);
    engine::GameObject* marker = Child(level, "Gun Pos" + std::to_string(rifleNumber));
    marker->transform()->SetPosition({10.0f * rifleNumber, 1.4f, 29.5f});
    marker->transform()->SetEulerAngles({0, 180, 0});
    return man;
}

// Enabling the script is enough for most missions. Indices 0 to 2 also need a message by name, one
// higher than the index: mission 0 sends "Level1". A second call finds the script already enabled
// and only repeats the message.
void LevelAIWorld::Miss() {
    script->SetEnabled(true);
    static const char* kFirst[] = {"Level1", "Level2", "Level3"};
    if (levelNum >= 0 && levelNum < 3) script->SendMessage(kFirst[levelNum]);
}

void LevelAIWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

// Rounds up to whole frames, so at least the asked time passes: 0.12 s is 7.2 frames and runs 8.
// The small amount taken off keeps a product that lands a hair above a whole number from costing
// an extra frame.
void LevelAIWorld::Seconds(double s) {
    Frames(static_cast<int>(std::ceil(s * 60 - 1e-6)));
}

double LevelAIWorld::Now() const {
    return engine::Time::time();
}

// at() throws on an index with no person, which ends the test with a clear error.
engine::Animator* LevelAIWorld::AnimatorOf(int person) const {
    return people.at(static_cast<size_t>(person))->GetComponent<engine::Animator>();
}

bool LevelAIWorld::Param(int person, const char* param) const {
    return AnimatorOf(person)->GetBool(param);
}

// Reads the path object's own flag. Path i carries person i, because Build() adds both in the same
// turn of its loop.
bool LevelAIWorld::PathActive(int path) const {
    return paths->transform()->GetChild(path)->gameObject()->activeSelf();
}

engine::SplineFollower* LevelAIWorld::Follower(int path) const {
    return paths->transform()->GetChild(path)->gameObject()->GetComponent<engine::SplineFollower>();
}

bool LevelAIWorld::Wounded(int person) const {
    return people.at(static_cast<size_t>(person))
        ->transform()
        ->GetChild(3)
        ->gameObject()
        ->activeSelf();
}

std::string LevelAIWorld::BannerText() const {
    return bannerText->text;
}

// An exact match with opaque red; another shade or a half-faded red gives false.
bool LevelAIWorld::BannerRed() const {
    return bannerText->color == engine::Color(1, 0, 0, 1);
}

bool LevelAIWorld::FailMarkerShown() const {
    return failMarker->activeSelf();
}

bool LevelAIWorld::FailPanelShown() const {
    return failPanel->activeSelf();
}

}  // namespace level_ai_test
