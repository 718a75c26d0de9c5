#pragma once
// A physics world for tests: an engine with the physics module, objects with colliders, and a
// probe that records the contact messages its object receives.
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/component.h"
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_physics {

// Records "Enter other", "Stay other", "Exit other", "Collision other" with the step it came in.
class ContactProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ContactProbe, engine::Behaviour)
  public:
    struct Event {
        std::string what;
        uint64_t step;
    };
    std::vector<Event> events;
    engine::Collision lastCollision;
    void OnTriggerEnter(engine::Collider* other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Note("Exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        lastCollision = c;
        Note("Collision", c.collider);
    }
    int Count(const std::string& what) const;
    void Note(const std::string& kind, engine::Collider* other);
    static void Reflect(engine::TypeBuilder<ContactProbe>&) {}
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest();
    ~PhysicsTest() override;

    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            bool trigger = false);
    engine::GameObject* Sphere(const std::string& name, engine::Vector3 position, float radius,
                               bool trigger = false);
    engine::GameObject* Capsule(const std::string& name, engine::Vector3 position, float radius,
                                float height);
    // Runs frames until `steps` more physics steps have run.
    void Steps(int steps);
    uint64_t StepCount() const { return physics->stepCount(); }

    std::filesystem::path content;
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace testing_physics
