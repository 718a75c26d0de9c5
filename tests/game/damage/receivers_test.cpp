// The hit receivers: a bullet's hit becomes the holder's damage with the receiver's multiplier and
// death index, marks its class-wide flag, and always plays the package's sound and effect.
#include "core/scene_names.h"
#include "core/stored_keys.h"
#include "core/tags.h"
#include "damage_fixture.h"
#include "shooting/ballistics/score_counter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/scene.h"
#include "mission/enemy_counter.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/damage/damage_manager_1.h"
#include "shooting/damage/damage_manager_2.h"
#include "shooting/damage/hit_body.h"
#include "shooting/damage/hit_body1.h"
#include "shooting/damage/hit_body_1.h"
#include "shooting/damage/hit_head.h"
#include "shooting/damage/hit_normal.h"
#include "characters/level_scripts/level_12_failed.h"

#include <functional>

namespace damage_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Aim points for a person standing at x = 5, z = 3: the first on the body capsule, the second at
// the height of the head box.
constexpr Vector3 kBodyPoint{5, 1.2f, 3};
constexpr Vector3 kHeadPoint{5, 2.2f, 3};

// A head box above the body capsule, as the people's kit has one.
GameObject* HeadBox(GameObject* person) {
    GameObject* head = GameObject::Create("Head");
    // The false keeps the head's local values instead of its world pose, and the next line then
    // places it relative to the person.
    head->transform()->SetParent(person->transform(), false);
    head->transform()->SetLocalPosition({0, 2.2f, 0});
    // A box 0.3 high centred at 2.2 spans 2.05 to 2.35, so a shot at the head point meets its
    // middle.
    head->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Makes the physics side take over the new position now, so that a shot fired before the next
    // step finds the box there.
    engine::Physics::SyncTransforms();
    return head;
}

// Each case attaches its own kind of holder and receiver and returns a function that reads the
// outcome later. The holders and the class-wide flags have different types, so this lets one loop
// serve them all.
TEST_F(DamageTest, EachReceiverTurnsTheBulletIntoItsHoldersDamageAndMarksItsFlag) {
    struct Outcome {
        int hp;
        bool flag;
        int score;
    };
    struct Case {
        const char* what;
        int bulletDamage;
        std::function<std::function<Outcome()>(GameObject* person)> build;  // returns the reading
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"body: the bullet's damage",
         40,
         [](GameObject* p) {
             auto* h = p->AddComponent<game::DamageManager>();
             p->AddComponent<game::Hit_Body>();
             return [h] { return Outcome{h->hp, game::Hit_Body::body_shot, 0}; };
         },
         {60, true, 0}},
        {"body with a multiplier of 1.5 on a 3: 4, truncated",
         3,
         [](GameObject* p) {
             // 3 x 1.5 = 4.5 is cut to 4, which leaves 100 - 4 = 96. Rounding up would leave 95.
             auto* h = p->AddComponent<game::DamageManager>();
             p->AddComponent<game::Hit_Body>()->DamageMult = 1.5f;
             return [h] { return Outcome{h->hp, game::Hit_Body::body_shot, 0}; };
         },
         {96, true, 0}},
        {"head: three times 40 kills, and a head kill scores five times",
         40,
         [](GameObject* p) {
             // 40 x 3 = 120 takes 100 down to -20. The head kill then credits the holder's default
             // score of 10 five times, which gives 50.
             auto* h = p->AddComponent<game::DamageManager>();
             auto* r = HeadBox(p)->AddComponent<game::Hit_Head>();
             // The receiver sits on the child box while the holder is on the person, so it has to
             // be told which object to take the holder from.
             r->rootObject = p;
             return [h] {
                 return Outcome{h->hp, game::Hit_Head::head_shot,
                                game::ScoreCounter::FindInScene()->score};
             };
         },
         {-20, true, 50}},
        {"hit_body_1 on its holder",
         100,
         [](GameObject* p) {
             auto* h = p->AddComponent<game::damage_manager_1>();
             p->AddComponent<game::hit_body_1>();
             return [h] { return Outcome{h->hp, game::hit_body_1::body_shot, 0}; };
         },
         {0, true, 0}},
        {"Hit_Body1 on its holder",
         30,
         [](GameObject* p) {
             auto* h = p->AddComponent<game::damage_manager_2>();
             p->AddComponent<game::Hit_Body1>();
             return [h] { return Outcome{h->hp, game::Hit_Body1::body_shot, 0}; };
         },
         {70, true, 0}},
        {"a receiver set to a holder elsewhere uses that one",
         50,
         [](GameObject* p) {
             // Two holders are present, and the one assigned by hand must win over the one on the
             // same object. The score slot carries the person's own hp here, expected to be still
             // 100.
             auto* elsewhere = GameObject::Create("Elsewhere")->AddComponent<game::DamageManager>();
             auto* own = p->AddComponent<game::DamageManager>();
             p->AddComponent<game::Hit_Body>()->damageManage = elsewhere;
             return [elsewhere, own] {
                 return Outcome{elsewhere->hp, game::Hit_Body::body_shot, own->hp};
             };
         },
         {50, true, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameObject::Create("Score")->AddComponent<game::ScoreCounter>();
        GameObject* person = Person();
        auto read = c.build(person);
        engine->RunFrame();  // Start: the receivers take their holders
        // The aim point follows from the case's description: one that begins with "head" is shot
        // at the head box and the others at the body. Rewording a description can therefore move
        // the shot.
        const bool head = std::string(c.what).starts_with("head");
        ShootAt(head ? kHeadPoint : kBodyPoint, c.bulletDamage);
        // The outcome is read after this frame, when the shot has been dealt with.
        engine->RunFrame();
        const Outcome got = read();
        EXPECT_EQ(got.hp, c.expected.hp);
        EXPECT_EQ(got.flag, c.expected.flag);
        EXPECT_EQ(got.score, c.expected.score);
    }
}

TEST_F(DamageTest, AReceiverRecordsTheShotDistanceAndAKillingHitSwapsAtOnce) {
    GameObject* person = Person();
    auto* holder = person->AddComponent<game::DamageManager>();
    holder->deadbody = {engine::PrefabRef(kDeadBodyTemplate)};
    person->AddComponent<game::Hit_Body>();
    engine->RunFrame();
    // The shot starts at z = -97, which is 100 from the person's axis at z = 3. The bullet stops
    // at the capsule's surface, 0.35 earlier, so the recorded distance is 99.65.
    ShootAt(kBodyPoint, 100, {5, 1.2f, -97});
    engine->RunFrame();
    EXPECT_EQ(holder->hp, 0);
    EXPECT_NEAR(holder->distancedamage, 100 - 0.35f, 0.01);  // to the capsule's face
    // The body is there in the same frame as the hit, because the receiver passes a valid death
    // index. The person follows one frame later.
    EXPECT_NE(holder->deadBody(), nullptr);
    engine::Ref<GameObject> alive = person;
    engine->RunFrame();
    EXPECT_FALSE(alive);
}

// The effect must not depend on a holder being found. The person's receiver has none and the
// wall's is of another kind, yet both must leave a puff.
TEST_F(DamageTest, WithoutAHolderAReceiverDealsNothingSetsNoFlagButStillPlaysItsEffect) {
    WriteFile("prefabs/puff.json", R"({"name": "Puff"})");
    Fresh();
    GameObject* person = Person();
    auto* body = person->AddComponent<game::Hit_Body>();
    body->hitEffect = engine::PrefabRef("puff");
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({-5, 1, 3});
    wall->AddComponent<engine::BoxCollider>();
    wall->AddComponent<game::Hit_Normal>()->hitEffect = engine::PrefabRef("puff");
    engine::Physics::SyncTransforms();
    engine->RunFrame();

    ShootAt(kBodyPoint, 100);
    // This shot runs along x = -5 and so passes well clear of the person at x = 5.
    ShootAt({-5, 1, 3}, 100, {-5, 1, -20});
    engine->RunFrame();
    EXPECT_FALSE(game::Hit_Body::body_shot);
    int puffs = 0;
    // Both receivers use the same prefab, so the clones are counted by name and one is expected
    // from each hit.
    for (GameObject* root : engine->activeScene().roots()) puffs += root->name() == "Puff(Clone)";
    EXPECT_EQ(puffs, 2);
}

// Contact with an object tagged as a bullet kills by another route than a shot: the death is
// credited directly and hp stays at 100. The holder has no dead bodies, so the person remains and
// can be touched a second time.
TEST_F(DamageTest, ABulletObjectTouchingABodyOrHeadKillsThePersonOnceWithoutTouchingHp) {
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        Fresh();
        GameObject* person = Person();
        auto* holder = person->AddComponent<game::DamageManager>();
        auto* counter = GameObject::Create("Score")->AddComponent<game::ScoreCounter>();
        GameObject* part = head ? HeadBox(person) : person;
        // The two branches have unrelated pointer types, so one is cast to the common base for the
        // conditional expression to compile.
        game::HitReceiver* receiver =
            head ? static_cast<game::HitReceiver*>(part->AddComponent<game::Hit_Head>())
                 : part->AddComponent<game::Hit_Body>();
        receiver->rootObject = person;
        // The centre of the head box, or a point 1 above the person's origin, which lies inside
        // the body capsule.
        const Vector3 at =
            part->transform()->TransformPoint(head ? Vector3{0, 0, 0} : Vector3{0, 1, 0});

        // Sends one new round into the part. It begins 5 units off and runs a frame there, so the
        // contact starts when it is moved in. It is then destroyed, so that the next touch is a
        // fresh contact by a different object.
        auto touch = [&] {
            GameObject* round = GameObject::Create("Bullet");
            round->SetTag(game::tags::kBullet);
            round->transform()->SetPosition(at + Vector3{0, 0, -5});
            round->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* sphere = round->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.1f;
            sphere->isTrigger = true;
            engine->RunFrame();
            round->transform()->SetPosition(at);
            Frames(2);
            engine::Destroy(round);
            engine->RunFrame();
        };
        touch();
        EXPECT_EQ(holder->hp, 100);
        // A head touch also earns the plain 10 and not the 50 of a head shot, because both
        // receivers report death index 0.
        EXPECT_EQ(counter->kills, 1);  // Dead(0): a body kill's credit
        EXPECT_EQ(counter->score, 10);
        EXPECT_TRUE(head ? game::Hit_Head::head_shot : game::Hit_Body::body_shot);

        // Both flags are cleared by hand so that a second reaction would be visible. The new round
        // must leave them false.
        game::Hit_Head::head_shot = game::Hit_Body::body_shot = false;
        touch();  // once per receiver
        EXPECT_FALSE(game::Hit_Head::head_shot || game::Hit_Body::body_shot);
    }
}

// One receiver stores "failed" and the other "complete", whether or not there is a holder to hurt.
// With a holder, the 40 damage counts once for the first, 100 - 40 = 60, and three times for the
// second, 100 - 120 = -20. The hp given for the rows without a holder is not read.
TEST_F(DamageTest, TheBombReceiversReportTheOutcomeEvenWithoutAHolder) {
    struct Case {
        bool failedReceiver;
        bool withHolder;
        const char* stored;
        int hpAfter;
    };
    for (const Case& c : std::vector<Case>{{true, true, "failed", 60},
                                           {true, false, "failed", 100},
                                           {false, true, "complete", -20},
                                           {false, false, "complete", 100}}) {
        SCOPED_TRACE(std::string(c.stored) + (c.withHolder ? " with a holder" : " without"));
        Fresh();
        // Stored first so that the outcome read at the end can only come from this case's hit.
        engine::Prefs::SetString(game::keys::level_failed_complete,
                                 game::keys::outcome_flag::kNull);
        // Raised beforehand only for the receiver that must clear it on starting. In the other
        // cases it is false from the outset and must still be false after the hit.
        game::level_12_failed::hit_bomb = c.failedReceiver;  // left over from an earlier scene
        GameObject* person = Person();
        game::DamageManager* holder = nullptr;
        if (c.withHolder) {
            // The holder is on an object of its own, so it can be reached only through the root
            // object set below.
            holder = GameObject::Create("Carrier")->AddComponent<game::DamageManager>();
        }
        game::HitReceiver* receiver =
            c.failedReceiver
                ? static_cast<game::HitReceiver*>(person->AddComponent<game::level_12_failed>())
                : person->AddComponent<game::level_12_failed1>();
        // Has to be set before the first frame, because the receivers take their holders when they
        // start.
        if (holder) receiver->rootObject = holder->gameObject();
        engine->RunFrame();
        if (c.failedReceiver) {
            EXPECT_FALSE(game::level_12_failed::hit_bomb);  // cleared when it starts
        }

        ShootAt(kBodyPoint, 40);
        engine->RunFrame();
        EXPECT_EQ(engine::Prefs::GetString(game::keys::level_failed_complete), c.stored);
        // The first receiver raises the flag again when it is hit, and the second leaves it alone.
        EXPECT_EQ(game::level_12_failed::hit_bomb, c.failedReceiver);
        if (holder) {
            EXPECT_EQ(holder->hp, c.hpAfter);
        }
    }
}

}  // namespace
}  // namespace damage_test

namespace damage_test {
namespace {

// Runs the whole chain on one prefab: head receiver, holder, score, body swap and enemy count. The
// hit leaves 200 - 3 x 100 = -100 and credits 20 x 5 = 100 at once. Index 2 does not fit a list of
// one body, so the swap waits for the next frame's check.
TEST_F(DamageTest, ATargetFromATemplateDiesFromAHeadShotIsCountedOnceAndLiesPosed) {
    // The receiver's root object is given as "..", the head's parent, which is the object that
    // carries the holder.
    WriteFile("prefabs/target.json", R"({"name": "Real Target", "tag": "floor", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.35, "height": 2},
        {"type": "DamageManager", "hp": 200, "Score": 20, "deadbody": ["dead_body"]},
        {"type": "DecreaseCounter"}],
      "children": [
        {"name": "Hips", "position": [0, 1, 0], "rotation": [0, 0, 12], "children": [
            {"name": "Spine", "position": [0, 0.3, 0], "rotation": [8, 0, 0]}]},
        {"name": "Head", "position": [0, 2.2, 0], "components": [
            {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
            {"type": "Hit_Head", "rootObject": ".."}]}]})");
    Fresh();
    auto* counter =
        GameObject::Create(game::names::kTavrinScript)->AddComponent<game::EnemyCounter>();
    // Starting from 2 keeps the total above zero after this one death, and a death counted twice
    // would show as 0.
    counter->TotalEnemies = 2;
    auto* score = GameObject::Create("Score")->AddComponent<game::ScoreCounter>();
    // Placed under the fixed head point. The quarter turn about the vertical axis leaves the head
    // where it is, since the head lies on that axis, but it does turn the bones, so the copied
    // pose has to include the person's rotation.
    GameObject* target =
        engine::Instantiate(engine::PrefabRef("target"), {5, 0, 3}, engine::Quat::Euler(0, 90, 0));
    engine::Physics::SyncTransforms();
    engine->RunFrame();

    ShootAt(kHeadPoint, 100);
    engine->RunFrame();  // 300 on a tough target: a head kill, index 2 of one body
    EXPECT_TRUE(game::Hit_Head::head_shot);
    EXPECT_EQ(score->score, 100);
    const engine::Transform* spine = target->transform()->Find("Hips/Spine");
    // Read before the next frame, in which the swap takes place and after which the target may be
    // gone.
    const Vector3 spineAt = spine->position();
    engine->RunFrame();  // the per-frame check swaps, with the only body there is, and the death is
                         // counted
    EXPECT_EQ(counter->TotalEnemies, 1);
    GameObject* body = GameObject::Find(kDeadBodyClone);
    ASSERT_NE(body, nullptr);
    // A world position, so it matches only if the root and the hips were copied correctly as well.
    const Vector3 copied = body->transform()->Find("Hips/Spine")->position();
    EXPECT_NEAR(engine::Vec3::Distance(copied, spineAt), 0, 1e-4);
    // Long enough for the target's removal, and for a second count to show if there were one.
    Frames(3);
    EXPECT_EQ(GameObject::Find("Real Target(Clone)"), nullptr);
    EXPECT_EQ(counter->TotalEnemies, 1);
}

}  // namespace
}  // namespace damage_test
