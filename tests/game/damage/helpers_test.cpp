// The death-side helpers: counting a target's death once, the delayed blood, the body-hit blast,
// freezing a fallen object and the enemy pistol's hit box.
#include "core/scene_names.h"
#include "core/tags.h"
#include "damage_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/type_info.h"
#include "mission/enemy_counter.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/damage/decrease_counter.h"
#include "shooting/rifle/gun.h"
#include "characters/level_scripts/level23_body_hit_blast_on_ragdoll.h"
#include "shooting/damage/on_blood.h"
#include "shooting/damage/pistol_damage.h"
#include "shooting/damage/remove_rigid_body.h"

namespace damage_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Two enabled hooks and one disabled one take 5 down to 3, and enabling the third later gives 2.
TEST_F(DamageTest, EachTargetsDeathLowersTheTargetCountOnce) {
    GameObject* controller = GameObject::Create(game::names::kTavrinScript);
    auto* counter = controller->AddComponent<game::EnemyCounter>();
    std::vector<game::DamageManager*> targets;
    std::vector<game::DecreaseCounter*> hooks;
    for (int i = 0; i < 3; ++i) {
        GameObject* target = GameObject::Create("Target" + std::to_string(i));
        targets.push_back(target->AddComponent<game::DamageManager>());
        hooks.push_back(target->AddComponent<game::DecreaseCounter>());
    }
    hooks[2]->SetEnabled(false);  // a person who does not count until a script says so
    // The first frame runs while the targets are still alive, so the flag checked below is the
    // state before any death.
    engine->RunFrame();
    counter->TotalEnemies = 5;  // well above zero, so that the count never completes here
    EXPECT_TRUE(hooks[0]->flag);

    targets[0]->hp = 0;
    // An hp far below zero has to cost one count, just like the exact 0 of the first target.
    targets[1]->hp = -101;
    targets[2]->hp = 0;
    engine->RunFrame();
    EXPECT_EQ(counter->TotalEnemies, 3);
    // The flag is true while a death is still to be counted and false afterwards, which is what
    // keeps later frames from counting the same target again.
    EXPECT_FALSE(hooks[0]->flag);
    Frames(5);  // the dead stay in the scene (no dead bodies) and are not counted again
    EXPECT_EQ(counter->TotalEnemies, 3);

    // This target's hp has been 0 for six frames already. Enabling the hook late must still pick
    // that death up, so a death that happens while the hook is off is postponed and not lost.
    hooks[2]->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(counter->TotalEnemies, 2);
}

// The hook must not spend its flag when it finds no counter. It stays true through three frames,
// and once a counter with 4 appears the one waiting death brings it to 3.
TEST_F(DamageTest, ADeathWithNoCounterInTheSceneIsCountedOnceTheCounterIsThere) {
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<game::DamageManager>()->hp = 0;
    auto* hook = target->AddComponent<game::DecreaseCounter>();
    Frames(3);
    EXPECT_TRUE(hook->flag);
    GameObject* controller = GameObject::Create(game::names::kTavrinScript);
    auto* counter = controller->AddComponent<game::EnemyCounter>();
    // Set before the next frame runs, so the hook finds 4 the first time it can see the counter.
    counter->TotalEnemies = 4;
    Frames(3);
    EXPECT_EQ(counter->TotalEnemies, 3);
    EXPECT_FALSE(hook->flag);
}

TEST_F(DamageTest, BloodShowsItsTimeAfterTheBodyAppears) {
    GameObject* body = GameObject::Create("Body");
    GameObject* blood = GameObject::Create("Blood");
    blood->transform()->SetParent(body->transform());
    // The blood starts hidden and the timer sits on the body, so the body's component is what has
    // to turn it on.
    blood->SetActive(false);
    auto* onBlood = body->AddComponent<game::OnBlood>();
    onBlood->Time = 0.5f;
    onBlood->blood = blood;
    // The two readings, at 0.45 s and about 0.55 s, lie on either side of the 0.5 s delay and
    // leave a margin for the frame length.
    Seconds(0.45);
    EXPECT_FALSE(blood->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(blood->activeSelf());
}

TEST_F(DamageTest, TheBodyHitBlastGoesOffOnlyWhenTheMissionHasNoHeadShot) {
    // Builds a new body with its own hidden blast and returns the blast, so the two halves of the
    // test do not share an object.
    auto bodyWithBlast = [] {
        GameObject* body = GameObject::Create("Dead");
        GameObject* blast = GameObject::Create("Blast");
        blast->SetActive(false);
        body->AddComponent<game::Level23BodyHitBlastOnRagdoll>()->Blast = blast;
        return blast;
    };
    GameObject* blast = bodyWithBlast();
    engine->RunFrame();
    EXPECT_TRUE(blast->activeSelf());
    // The counter is class-wide, so it is raised before the second body exists and that body
    // starts with a head shot already on record. The first body's blast stays on, but the variable
    // now points to the second one.
    game::Gun::HeadshotCounter = 1;
    blast = bodyWithBlast();
    engine->RunFrame();
    EXPECT_FALSE(blast->activeSelf());
}

TEST_F(DamageTest, AFallingObjectFreezesAtItsFirstContact) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    floor->transform()->SetPosition({0, -0.5f, 0});
    GameObject* prop = GameObject::Create("Prop");
    prop->transform()->SetPosition({0, 3, 0});
    auto* body = prop->AddComponent<engine::Rigidbody>();
    auto* capsule = prop->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1;
    prop->AddComponent<game::RemoveRigidBody>();
    // With the capsule's lower end at 2.5, a fall under normal gravity takes about 0.7 s. At 0.3 s
    // the prop is still in the air and must not be frozen yet.
    Seconds(0.3);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(capsule->enabled());
    Seconds(2);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(capsule->enabled());
    const float y = prop->transform()->position().y;
    EXPECT_LT(y, 1.5f);  // where it landed, not where it started
    // The capsule is off by now, so a body that still obeyed gravity would sink through the floor
    // during this second. An unchanged height shows that the kinematic state holds it.
    Seconds(1);
    EXPECT_NEAR(prop->transform()->position().y, y, 1e-4);  // and it stays there
}

// Stands in for the walkers' civilian, whose operations the pistol calls by name.
struct CivilianCalls {
    std::vector<float> damage;
    int alerts = 0;
};
CivilianCalls& Calls() {
    static CivilianCalls calls;
    return calls;
}
class CivilianStandIn : public engine::Behaviour {
  public:
    using Super = engine::Behaviour;
    static const engine::TypeInfo& StaticType();
    const engine::TypeInfo& GetType() const override { return StaticType(); }
    void DamageTake(float amount) { Calls().damage.push_back(amount); }
    void AlertEnemy() { Calls().alerts += 1; }
    // The method names registered here must match the strings the pistol calls by, since the call
    // goes through the type information and not through a C++ base class.
    static void Reflect(engine::TypeBuilder<CivilianStandIn>& t) {
        t.Method("DamageTake", &CivilianStandIn::DamageTake)
            .Method("AlertEnemy", &CivilianStandIn::AlertEnemy);
    }
};
// The static local defines the type once, on the first call, and later calls return the same
// object. That makes its address usable for the identity comparison in the test below.
const engine::TypeInfo& CivilianStandIn::StaticType() {
    static const engine::TypeInfo& info = engine::detail::DefineType<CivilianStandIn>("Civilian");
    return info;
}

TEST_F(DamageTest, ThePistolHitBoxIsSpentOnThePersonItTouchesAndHurtsOnlyCivilians) {
    if (engine::TypeRegistry::Instance().Find("Civilian") &&
        engine::TypeRegistry::Instance().Find("Civilian") != &CivilianStandIn::StaticType())
        GTEST_SKIP() << "the walkers' own civilian is linked in; its tests cover what it does";
    struct Case {
        const char* tag;
        bool spent;
        // Serves as the expected number of alerts too, because a civilian gets one alert with the
        // one damage call.
        int damageCalls;
    };
    for (const Case& c : std::vector<Case>{{game::tags::kCivilian, true, 1},
                                           {game::tags::kEnemy, true, 0},
                                           {game::tags::kUntagged, false, 0}}) {
        SCOPED_TRACE(c.tag);
        Fresh();
        Calls() = {};
        GameObject* person = GameObject::Create("Someone");
        person->SetTag(c.tag);
        person->transform()->SetPosition({0, 1, 0});
        person->AddComponent<engine::CapsuleCollider>();
        // The enemy and the untagged person carry the component as well, so their zero calls show
        // that the tag decides and not the presence of the methods.
        person->AddComponent(CivilianStandIn::StaticType());

        GameObject* shot = GameObject::Create("Pistol Hit");
        // The box starts 5 units away, so a frame can start the components before there is any
        // contact.
        shot->transform()->SetPosition({0, 1, -5});
        // Kinematic, so gravity leaves the box alone and it moves just where the test puts it.
        shot->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* box = shot->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.3f, 0.3f, 0.3f};
        auto* pistol = shot->AddComponent<game::PistolDamage>();
        pistol->DamageCivil = 35;
        engine->RunFrame();
        shot->transform()->SetPosition({0, 1, 0});
        // The box overlaps the person for several frames, yet the civilian may be hurt once only.
        Frames(3);
        // A spent hit box is one whose collider has been switched off. The enemy case expects that
        // without any damage.
        EXPECT_EQ(!box->enabled(), c.spent);
        // Stops the test on a wrong size, since the first element is read next.
        ASSERT_EQ(static_cast<int>(Calls().damage.size()), c.damageCalls);
        if (c.damageCalls) {
            EXPECT_FLOAT_EQ(Calls().damage[0], 35);
        }
        EXPECT_EQ(Calls().alerts, c.damageCalls);
    }
}

}  // namespace
}  // namespace damage_test
