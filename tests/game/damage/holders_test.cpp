// The hit-point holders: the damage rule, the death swap with its pose copy, the score credit and
// the three twins' own deaths.
#include "damage_fixture.h"
#include "engine/anim/animator.h"
#include "shooting/ballistics/score_counter.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scene.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/damage/damage_manager1.h"
#include "shooting/damage/damage_manager_1.h"
#include "shooting/damage/damage_manager_2.h"

namespace damage_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using game::DamageManager;

// Passed where the push has no bearing on what is checked.
constexpr Vector3 kNoPush{0, 0, 0};

// Compares world poses, so an error in a parent shows up in its children too. Rotations are
// compared by the angle between them, because a quaternion and its negative are the same rotation
// and would differ component by component.
void ExpectSamePose(const Transform* a, const Transform* b) {
    SCOPED_TRACE(a->Path());
    const Vector3 pa = a->position(), pb = b->position();
    EXPECT_NEAR(pa.x, pb.x, 1e-4);
    EXPECT_NEAR(pa.y, pb.y, 1e-4);
    EXPECT_NEAR(pa.z, pb.z, 1e-4);
    EXPECT_NEAR(engine::Quat::Angle(a->rotation(), b->rotation()), 0, 0.05);
}

// The hits of a case come from distances 1, 2 and so on, so the recorded distance tells which hit
// was the last one accepted. For 100 hp and two hits of 100, the first gives 0 and the second is
// refused: hp stays 0 and the distance stays 1.
TEST_F(DamageTest, DamageLowersHitPointsOnlyWhileAliveAndOnlyTheSignCounts) {
    struct Case {
        const char* what;
        int hp;
        std::vector<int> hits;  // four-argument form with no dead bodies, so nothing is removed
        int hpAfter;
        float distanceAfter;
    };
    const std::vector<Case> cases = {
        {"a body hit on an ordinary person leaves exactly 0", 100, {100}, 0, 1},
        {"a dead person takes no more damage", 100, {100, 100}, 0, 1},
        {"a tough target survives one body hit", 200, {100}, 100, 1},
        {"and dies from the second", 200, {100, 100}, 0, 2},
        {"a head hit kills a tough target at once", 200, {201}, -1, 1},
        {"a weak hit on a dying person still counts", 1, {40}, -39, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* holder = GameObject::Create("P")->AddComponent<DamageManager>();
        holder->hp = c.hp;
        float distance = 0;
        // The distance is raised inside the call, so the first hit passes 1 and the second 2. The
        // last argument is the death index.
        for (int damage : c.hits) holder->ApplyDamage(damage, kNoPush, distance += 1, 0);
        EXPECT_EQ(holder->hp, c.hpAfter);
        EXPECT_FLOAT_EQ(holder->distancedamage, c.distanceAfter);
    }
    // The three-argument form records and subtracts the same way but leaves the death to the check.
    GameObject* p = Person();
    auto* holder = p->AddComponent<DamageManager>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    // The hp reaches 0 within the call, but the body appears only when the next frame's check sees
    // it. The four-argument form used above would swap during the call itself.
    holder->ApplyDamage(100, kNoPush, 42);
    EXPECT_EQ(holder->hp, 0);
    EXPECT_EQ(holder->deadBody(), nullptr);
    engine->RunFrame();
    EXPECT_NE(holder->deadBody(), nullptr);
}

TEST_F(DamageTest, TheDeadBodyTakesThePersonsPoseBoneByBoneThenBothAreRemovedOnTime) {
    GameObject* person = Person();
    auto* holder = person->AddComponent<DamageManager>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    engine->RunFrame();
    EXPECT_TRUE(holder->flag);

    // The index 0 names the one body in the list, so the swap happens inside this call and the
    // clone can be looked up without running a frame.
    holder->ApplyDamage(100, kNoPush, 30, 0);
    GameObject* body = GameObject::Find(kDeadBodyClone);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(holder->deadBody(), body);
    // The empty path stands for the root itself, and the loop handles it apart from the bones,
    // which are looked up by path.
    for (const char* bone : {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/LeftUpperLeg"}) {
        const Transform* mine = *bone ? person->transform()->Find(bone) : person->transform();
        const Transform* its = *bone ? body->transform()->Find(bone) : body->transform();
        // Both lookups must succeed before the poses are read, so a missing bone ends the test
        // with its name instead of dereferencing null.
        ASSERT_TRUE(mine && its) << bone;
        ExpectSamePose(mine, its);
    }
    // A child the person does not have keeps the template's own local pose.
    EXPECT_NEAR(body->transform()->Find("Pool")->localPosition().x, 0.5f, 1e-5);

    // These references turn false once their object is destroyed, so they can be tested after the
    // removal, when the plain pointers must no longer be used.
    Ref<GameObject> alive = person, dead = body;
    EXPECT_TRUE(alive);  // still there in the frame of the hit
    engine->RunFrame();
    EXPECT_FALSE(alive);  // 0.001 s later
    // The person is gone by now, so the single root is the body. A check that swapped again on a
    // later frame would leave more.
    EXPECT_EQ(engine->activeScene().roots().size(),
              1u);  // one body, however many frames saw hp at 0

    engine->time().timeScale = 20;  // 200 s of scaled time, in capped steps of 1/3 s
    // 597 steps of 1/3 s make 199 s, just short of the limit. The 4 below bring it to a little
    // over 200 s.
    Frames(597);
    EXPECT_TRUE(dead);
    Frames(4);
    EXPECT_FALSE(dead);
}

// An index outside the list skips the swap but not the credit: 100 - 201 leaves -101, and the
// score is 10 x 5 = 50 at once. The next frame's check finds the dead person without a body and
// makes the swap, and must not credit the kill a second time.
TEST_F(DamageTest, AnUnknownDeathIndexSwapsNothingYetTheCheckSwapsOnTheNextFrame) {
    GameObject* person = Person();
    auto* holder = person->AddComponent<DamageManager>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    holder->Score = 10;
    auto* counter = GameObject::Create("Score")->AddComponent<game::ScoreCounter>();
    engine->RunFrame();

    holder->ApplyDamage(201, kNoPush, 250, 2);  // a head kill: index 2 of one body
    EXPECT_EQ(GameObject::Find(kDeadBodyClone), nullptr);
    EXPECT_EQ(counter->score, 50);  // five times the score for a head kill, with the distance
    EXPECT_FLOAT_EQ(counter->lastDistance, 250);

    Ref<GameObject> alive = person;
    engine->RunFrame();  // the per-frame check picks a body at random from the one there is
    EXPECT_NE(GameObject::Find(kDeadBodyClone), nullptr);
    // The swap happened in the frame before, and its short removal delay runs out in this one.
    engine->RunFrame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(counter->score, 50);  // credited once
    EXPECT_EQ(counter->kills, 1);
}

// With an empty body list nothing removes the person, so the check meets the same dead holder on
// all ten frames. A single kill and a score of 10 show that the credit is remembered.
TEST_F(DamageTest, WithoutDeadBodiesTheDeadPersonStaysAndIsCreditedOnce) {
    GameObject* person = Person();
    auto* holder = person->AddComponent<DamageManager>();
    auto* counter = GameObject::Create("Score")->AddComponent<game::ScoreCounter>();
    // No damage call takes part here, so the per-frame check alone has to notice the death.
    holder->hp = -5;  // as the rifle leaves it: lowered directly
    Frames(10);
    EXPECT_NE(GameObject::Find("Person"), nullptr);
    EXPECT_EQ(counter->score, 10);
    EXPECT_EQ(counter->kills, 1);
    // And a scene without a score counter is fine.
    GameObject::Create("Other")->AddComponent<DamageManager>()->hp = 0;
    // Switched off before any frame has run for the second person, so that death finds no enabled
    // counter. The kill count therefore stays at 1.
    counter->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(counter->kills, 1);
}

TEST_F(DamageTest, TheDeathIndexIsDrawnFromTheEngineRandomStream) {
    WriteFile("prefabs/dead_body_b.json",
              R"({"name": "Dead Body B", "children": [{"name": "Hips"}]})");
    Fresh();
    std::map<std::string, int> seen;
    for (int i = 0; i < 12; ++i) {
        GameObject* person = Person("P" + std::to_string(i));
        auto* holder = person->AddComponent<DamageManager>();
        holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate), engine::PrefabRef("dead_body_b")};
        // Set directly, so the per-frame check draws the index. A damage call would have brought
        // its own.
        holder->hp = 0;
        engine->RunFrame();
        // The body has to exist after one frame, because its name is read through the pointer
        // without a null check.
        seen[holder->deadBody()->name()] += 1;
        // Lets the dead person's removal fall due before the next one is created.
        engine->RunFrame();
    }
    // Checked before the lookups below, because indexing a map adds a missing key and would make
    // the size 2 in any case. A fair draw would show a single body in all 12 rounds about once in
    // 2048 runs.
    EXPECT_EQ(seen.size(), 2u);  // both bodies turn up
    // The sum of 12 rules out a body under any other name.
    EXPECT_EQ(seen["Dead Body(Clone)"] + seen["Dead Body B(Clone)"], 12);
}

// This holder answers a death with the Death bool on the person's own animator. The body list
// still sets the range of valid indices, but no clone is made from it and the person is not
// destroyed.
TEST_F(DamageTest, DamageManager1PlaysTheDeathOnItsOwnAnimatorAndRemovesNothing) {
    WriteFile("anim/person.json", R"({"parameters": {"bools": ["Death"]},
        "states": [{"name": "Idle"}, {"name": "Death"}],
        "transitions": [{"from": "any", "to": "Death", "when": ["Death"]}]})");
    Fresh();
    GameObject* person = Person();
    auto* animator = person->AddComponent<engine::Animator>();
    animator->controller = engine::Asset<engine::AnimatorController>("person");
    auto* holder = person->AddComponent<game::DamageManager1>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    engine->RunFrame();
    EXPECT_TRUE(holder->flag);

    // The hp drops to 0 here, but 5 is no index into a list of one, so the bool stays false until
    // the check draws a valid index.
    holder->ApplyDamage(100, kNoPush, 12, 5);  // an index past the bodies: no death pose yet
    EXPECT_FALSE(animator->GetBool("Death"));
    engine->RunFrame();  // the check draws index 0
    EXPECT_TRUE(animator->GetBool("Death"));
    // Further frames give a delayed removal or a late swap the time to show itself.
    Frames(5);
    EXPECT_NE(GameObject::Find("Person"), nullptr);
    EXPECT_EQ(GameObject::Find(kDeadBodyClone), nullptr);
}

// Both routes to a death must give the same result: one body at the person's place, with the
// person still in the scene.
TEST_F(DamageTest, DamageManager_1DropsItsFirstBodyOnceWherePersonStands) {
    for (bool byHit : {true, false}) {
        SCOPED_TRACE(byHit ? "by the four-argument damage" : "by the per-frame check");
        Fresh();
        GameObject* person = Person();
        auto* holder = person->AddComponent<game::damage_manager_1>();
        holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
        engine->RunFrame();
        if (byHit) {
            // An index of 3 would be out of range for a list of one, and the body still appears
            // during the call.
            holder->ApplyDamage(150, kNoPush, 9, 3);  // the index is not used
            EXPECT_NE(holder->deadBody(), nullptr);
        } else {
            holder->hp = 0;
            engine->RunFrame();
        }
        // The holder stays dead in the scene for these frames, so a check that forgot its earlier
        // drop would add a second body, which the count below would show.
        Frames(5);
        ASSERT_NE(holder->deadBody(), nullptr);
        GameObject* body = holder->deadBody();
        EXPECT_EQ(body->transform()->position(), person->transform()->position());
        EXPECT_NEAR(
            engine::Quat::Angle(body->transform()->rotation(), person->transform()->rotation()), 0,
            0.05);
        // No pose copy: the bones keep the template's.
        EXPECT_NEAR(body->transform()->Find("Hips")->localPosition().y, 0.2f, 1e-5);
        EXPECT_NE(GameObject::Find("Person"), nullptr);
        // Counts the scene's roots by name, with each comparison adding 0 or 1.
        int bodies = 0;
        for (GameObject* root : engine->activeScene().roots())
            bodies += root->name() == kDeadBodyClone;
        EXPECT_EQ(bodies, 1);
    }
}

// Hiding and destroying are separate steps here: the person goes inactive within the damage call
// and is destroyed about 1 s later. The body goes after 15 s.
TEST_F(DamageTest, DamageManager_2HidesThePersonAtOnceAndKeepsTheBodyFor15Seconds) {
    GameObject* person = Person();
    auto* holder = person->AddComponent<game::damage_manager_2>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    engine->RunFrame();
    holder->ApplyDamage(100, kNoPush, 7, 0);
    EXPECT_FALSE(person->activeSelf());
    ASSERT_NE(holder->deadBody(), nullptr);
    // The hidden person still exists at this point, so its head can be compared with the body's.
    ExpectSamePose(person->transform()->Find("Hips/Spine/Head"),
                   holder->deadBody()->transform()->Find("Hips/Spine/Head"));

    Ref<GameObject> alive = person, dead = holder->deadBody();
    // The readings at 0.95 s and 1.05 s enclose the person's removal. Adding 13.8 s gives 14.85 s,
    // when the body must still be there, and the last 0.2 s passes the 15 s mark.
    Seconds(0.95);
    EXPECT_TRUE(alive);
    Seconds(0.1);
    EXPECT_FALSE(alive);
    Seconds(13.8);
    EXPECT_TRUE(dead);
    Seconds(0.2);
    EXPECT_FALSE(dead);
}

}  // namespace
}  // namespace damage_test
