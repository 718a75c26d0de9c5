/*
 * Builds a throwaway content folder and runs a headless engine on it, so each test starts from its
 * own files and empty in-memory settings. The constructor writes the content first and then calls
 * Fresh, which loads the single scene. Tests may write more files and call Fresh again to restart
 * over them. Person and ShootAt then place objects in the running scene, and Frames moves it on.
 */
#include "damage_fixture.h"
#include "../mission_records.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/scene_manager.h"

#include <cstdlib>
#include <fstream>

namespace damage_test {

using engine::GameObject;
namespace Quat = engine::Quat;
using engine::Vector3;

DamageTest::DamageTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "damage-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's inside the string itself, so content can be
    // set only afterwards, and WriteFile depends on content.
    if (!mkdtemp(pattern.data())) std::abort();
    game_tests::LinkMissionRecords(pattern);
    content = pattern;
    WriteFile("scenes/build_list.json",
              R"({"scenes": [{"name": "Street", "file": "street.json"}]})");
    WriteFile("scenes/street.json", R"({"name": "Street", "objects": []})");
    WriteFile("prefabs/dead_body.json", R"({"name": "Dead Body", "tag": "Ragdoll", "children": [
        {"name": "Hips", "position": [0, 0.2, 0], "children": [
            {"name": "Spine", "position": [0, 0, 0.3], "children": [{"name": "Head", "position": [0, 0, 0.4]}]},
            {"name": "LeftUpperLeg", "position": [0.1, 0, -0.1]}]},
        {"name": "Pool", "position": [0.5, 0.01, 0.25]}]})");
    engine::PrefsStore::ResetToInMemory();
    Fresh();
}

DamageTest::~DamageTest() {
    // The engine goes before the folder it was configured to read from. The error_code form of
    // remove_all keeps a failed cleanup from throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

void DamageTest::Fresh() {
    // Drops the old engine first; assigning alone would construct the new one while the old one
    // was still alive.
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    engine->AddModule(std::make_unique<engine::PhysicsWorld>());
    engine->scenes().LoadNow(0);
}

void DamageTest::WriteFile(const std::string& relative, const std::string& text) {
    // An output stream does not create missing folders. The temporary stream closes at the end of
    // its statement, so the file is complete when this returns.
    std::filesystem::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
}

void DamageTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
}

namespace {
GameObject* Bone(const std::string& name, GameObject* parent, Vector3 local, Vector3 euler) {
    GameObject* bone = GameObject::Create(name);
    // Passing false keeps local values instead of preserving the world pose; the bone's offset and
    // angles are then set relative to its parent.
    bone->transform()->SetParent(parent->transform(), false);
    bone->transform()->SetLocalPosition(local);
    bone->transform()->SetLocalEulerAngles(euler);
    return bone;
}
}  // namespace

GameObject* DamageTest::Person(const std::string& name) {
    GameObject* person = GameObject::Create(name);
    person->transform()->SetPositionAndRotation({5, 0, 3}, Quat::Euler(0, 90, 0));
    GameObject* hips = Bone("Hips", person, {0, 1, 0}, {10, 0, 0});
    GameObject* spine = Bone("Spine", hips, {0, 0.3f, 0}, {0, 20, 0});
    Bone("Head", spine, {0, 0.4f, 0}, {0, 0, 30});
    Bone("LeftUpperLeg", hips, {-0.1f, -0.1f, 0}, {-15, 0, 5});
    auto* capsule = person->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.35f;
    capsule->height = 2;
    // Passes the new pose to physics at once, so a shot does not depend on a frame having run
    // since the person was placed.
    engine::Physics::SyncTransforms();
    return person;
}

game::SniperBullet* DamageTest::ShootAt(Vector3 at, int damage, Vector3 from) {
    GameObject* go = GameObject::Create("Round");
    auto* bullet = go->AddComponent<game::SniperBullet>();
    bullet->speed = 0;
    bullet->damage = damage;
    // The direction is the full offset, not a unit vector: from (5, 1.2, -20) to (5, 1.2, 3) it is
    // (0, 0, 23).
    bullet->Fire(from, at - from);
    return bullet;
}

}  // namespace damage_test
