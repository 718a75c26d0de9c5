/*
 * Sets up an engine with one physics module in a temporary content folder, creates objects with
 * one collider each, and runs frames until enough physics steps have passed. The probe's message
 * handlers all end in Note, which stamps each message with the world's step count, and Count then
 * finds messages by the start of their text. The constructor adds the physics module before a test
 * body can create objects or ask for steps.
 */
#include "fixture.h"

#include "engine/runtime/transform.h"

#include <algorithm>
#include <cstdlib>

namespace testing_physics {

ENGINE_REGISTER_COMPONENT(ContactProbe)

using engine::GameObject;
using engine::Vector3;

// The text is the kind, a space and the other collider's name, such as "Enter walker". The step is
// 0 when no world is current. other is dereferenced, so it must not be null.
void ContactProbe::Note(const std::string& kind, engine::Collider* other) {
    const auto* world = engine::PhysicsWorld::Current();
    events.push_back({kind + " " + other->name(), world ? world->stepCount() : 0});
}

// Matches by prefix: "Enter" counts the enters of all objects, and "Enter walker" would also count
// one named "walker2".
int ContactProbe::Count(const std::string& what) const {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [&](const Event& e) { return e.what.starts_with(what); }));
}

PhysicsTest::PhysicsTest() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "physics-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    content = pattern;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{.contentDir = content});
    auto module = std::make_unique<engine::PhysicsWorld>();
    // The raw pointer is taken before the move. The engine owns the module from then on, so
    // physics is valid only as long as engine is.
    physics = module.get();
    engine->AddModule(std::move(module));
}

PhysicsTest::~PhysicsTest() {
    // The engine goes before its content folder does. The error code overload keeps a failed
    // removal from throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(content, ec);
}

GameObject* PhysicsTest::Box(const std::string& name, Vector3 position, Vector3 size,
                             bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

GameObject* PhysicsTest::Sphere(const std::string& name, Vector3 position, float radius,
                                bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return go;
}

GameObject* PhysicsTest::Capsule(const std::string& name, Vector3 position, float radius,
                                 float height) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    return go;
}

void PhysicsTest::Steps(int steps) {
    // The target is a step count, not a number of frames, so the result does not depend on how
    // many steps one frame runs. At step 10, Steps(2) runs frames until the count is at least 12.
    const uint64_t target = physics->stepCount() + static_cast<uint64_t>(steps);
    while (physics->stepCount() < target) engine->RunFrame();
}

}  // namespace testing_physics
