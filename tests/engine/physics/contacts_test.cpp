// Trigger enter, stay and exit, and collision begin: who gets them, when, and how often.
#include "fixture.h"

#include "engine/physics/rigidbody.h"
#include "engine/runtime/transform.h"

using engine::GameObject;
using engine::Vector3;

namespace testing_physics {
namespace {

using ContactsTest = PhysicsTest;

// A kinematic box that a test moves by its transform.
GameObject* Mover(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    // Set before any step has run, so the mover never falls.
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return go;
}

TEST_F(ContactsTest, KinematicBodyThroughStaticTriggerGetsEnterStayEachStepAndExitOnBothSides) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* mover = Mover("mover", {-3, 0, 0});
    auto* moverProbe = mover->AddComponent<ContactProbe>();

    // 0.1 m per step from x = -3 to x = 3: inside while |x| < 1.25.
    for (int i = 0; i < 60; ++i) {
        // The zone reaches 1 m from its center and the mover 0.25 m from its own, hence the 1.25
        // m. Each position gets exactly one physics step, so events can be matched to steps.
        mover->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i + 1), 0, 0});
        Steps(1);
    }
    for (ContactProbe* probe : {zoneProbe, moverProbe}) {
        const std::string other = probe == zoneProbe ? "mover" : "zone";
        // These stop the test on a wrong count, since the code below takes the first and last
        // events and subtracts their steps.
        ASSERT_EQ(probe->Count("Enter"), 1);
        ASSERT_EQ(probe->Count("Exit"), 1);
        ASSERT_EQ(probe->Count("Collision"), 0);
        std::vector<std::string> kinds;
        uint64_t enterStep = 0, exitStep = 0;
        for (const auto& e : probe->events) {
            if (e.what.starts_with("Enter")) enterStep = e.step;
            if (e.what.starts_with("Exit")) exitStep = e.step;
            EXPECT_TRUE(e.what.ends_with(" " + other)) << e.what;
        }
        EXPECT_EQ(probe->events.front().what, "Enter " + other);
        // An enter on step 10 and an exit on step 35, for example, leave 24 stays, on steps 11 to
        // 34.
        EXPECT_EQ(probe->events.back().what, "Exit " + other);
        // One stay on every step strictly between the enter and the exit.
        EXPECT_EQ(probe->Count("Stay"), static_cast<int>(exitStep - enterStep - 1));
        // Event i must fall on step enterStep + i, which rules out gaps and doubled stays. Writing
        // i + 1 < size() leaves out the exit without subtracting from an unsigned size.
        for (size_t i = 1; i + 1 < probe->events.size(); ++i)
            EXPECT_EQ(probe->events[i].step, enterStep + i);
        // About 25 steps inside (2.5 m at 0.1 m per step).
        EXPECT_NEAR(static_cast<double>(exitStep - enterStep), 25, 2);
    }
}

TEST_F(ContactsTest, NoTriggerMessagesWithoutABodyOnEitherSide) {
    auto* probe = Box("zone", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactProbe>();
    // The wall lies wholly inside the zone, so the two overlap from the first step and only the
    // lack of a body keeps them silent.
    GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
    auto* wallProbe = wall->AddComponent<ContactProbe>();
    Steps(3);
    wall->transform()->SetPosition({0.5f, 0, 0});  // moved by hand, still no body
    Steps(3);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_TRUE(wallProbe->events.empty());
}

TEST_F(ContactsTest, NoExitWhenAPartyIsDisabledDeactivatedOrDestroyed) {
    enum class Leave { DisableCollider, Deactivate, Destroy };
    for (Leave leave : {Leave::DisableCollider, Leave::Deactivate, Leave::Destroy}) {
        SCOPED_TRACE(static_cast<int>(leave));
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
        auto* zoneProbe = zone->AddComponent<ContactProbe>();
        GameObject* mover = Mover("mover", {0, 0, 0});
        mover->AddComponent<ContactProbe>();
        // The mover starts inside the zone, so the enter comes without any movement.
        Steps(2);
        ASSERT_EQ(zoneProbe->Count("Enter"), 1);
        switch (leave) {
            case Leave::DisableCollider:
                mover->GetComponent<engine::BoxCollider>()->SetEnabled(false);
                break;
            case Leave::Deactivate:
                mover->SetActive(false);
                break;
            case Leave::Destroy:
                engine::Destroy(mover);
                break;
        }
        engine->RunFrame();  // a destroyed party is still there until the end of the frame
        // Counted after that frame, so that a stay delivered while the party was leaving doesn't
        // matter. From here on the zone must hear nothing.
        const size_t before = zoneProbe->events.size();
        Steps(3);
        EXPECT_EQ(zoneProbe->events.size(), before);
        EXPECT_EQ(zoneProbe->Count("Exit"), 0);
        engine::Destroy(zone);
        // In the Destroy case the mover is already gone and its pointer must not be used again.
        if (leave != Leave::Destroy) engine::Destroy(mover);
        // This frame carries out the destruction, so the next round's zone doesn't overlap the old
        // objects.
        engine->RunFrame();
    }
}

TEST_F(ContactsTest, TriggerOnAChildOfABodyTellsTheChildAndTheBodyObject) {
    GameObject* car = Mover("car", {-3, 0, 0});
    auto* carProbe = car->AddComponent<ContactProbe>();
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform()->SetParent(car->transform(), false);
    // The sensor has no Rigidbody of its own, so its trigger belongs to the car's body, and
    // messages go to both objects.
    auto* sensorBox = sensor->AddComponent<engine::BoxCollider>();
    sensorBox->isTrigger = true;
    auto* sensorProbe = sensor->AddComponent<ContactProbe>();
    Box("post", {0, 0, 0}, {0.5f, 3, 0.5f});
    for (int i = 0; i < 60; ++i) {
        car->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i + 1), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(sensorProbe->Count("Enter post"), 1);
    EXPECT_EQ(sensorProbe->Count("Exit post"), 1);
    // Exactly one: the car's own solid box passes through the post as well, and must not add a
    // second message.
    EXPECT_EQ(carProbe->Count("Enter post"), 1);
    EXPECT_EQ(carProbe->Count("Exit post"), 1);
    EXPECT_EQ(carProbe->Count("Collision"), 0);  // kinematic against static: no collision
}

TEST_F(ContactsTest, FallingBodyReportsOneCollisionBeginOnBothSides) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    body->mass = 5;
    auto* crateProbe = crate->AddComponent<ContactProbe>();
    // The crate's underside starts 2.5 m above the ground. The 200 steps last 4 s, so it lies
    // still for about 3 s, in which the resting contact must not report again.
    Steps(200);  // falls about 0.75 s, then rests
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    ASSERT_EQ(crateProbe->Count("Collision"), 1);
    ASSERT_EQ(groundProbe->Count("Collision"), 1);
    EXPECT_EQ(crateProbe->events[0].what, "Collision ground");
    EXPECT_EQ(groundProbe->events[0].what, "Collision crate");
    // Seen from the ground, the crate came down at about sqrt(2 g h) = 7 m/s.
    EXPECT_NEAR(groundProbe->lastCollision.relativeVelocity.y, -7.0f, 0.6f);
    // Each side is told of the other party's body, so the ground gets the crate's.
    EXPECT_EQ(groundProbe->lastCollision.rigidbody, body);
    // Stops the test before the first contact is read from an empty list.
    ASSERT_FALSE(crateProbe->lastCollision.contacts.empty());
    EXPECT_GT(crateProbe->lastCollision.contacts[0].normal.y, 0.9f);  // toward the crate
    // Neither collider is a trigger, so no trigger messages may come along with the collision.
    EXPECT_EQ(crateProbe->Count("Enter") + crateProbe->Count("Stay"), 0);
}

TEST_F(ContactsTest, ABodyMadeKinematicAtRunTimeStopsFallingAndTriggersStillCount) {
    GameObject* crate = Box("crate", {0, 5, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    auto* probe = crate->AddComponent<ContactProbe>();
    Box("zone", {0, 0, 0}, {4, 2, 4}, true);
    // In 0.2 s the crate falls only about 0.2 m and is still far above the zone, whose top is at y
    // = 1. No trigger event has happened yet.
    Steps(10);
    const float y = crate->transform()->position().y;
    EXPECT_LT(y, 5.0f);
    body->SetIsKinematic(true);
    Steps(10);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, y);
    crate->transform()->SetPosition({0, 0, 0});
    // The crate was put straight into the zone, so the first step gives the enter and the second
    // the one stay.
    Steps(2);
    EXPECT_EQ(probe->Count("Enter zone"), 1);
    EXPECT_EQ(probe->Count("Stay zone"), 1);
}

}  // namespace
}  // namespace testing_physics
