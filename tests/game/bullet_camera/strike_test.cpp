// What the round does when it enters a collider: the target's and the armed men's hit points,
// the head-shot banner, when it stops and hides, and the camera swinging out after a kill.
#include "bullet_world.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"
#include "mission/enemy_counter.h"
#include "shooting/bullet_camera/bullet_follow_action.h"
#include "shooting/damage/damage_manager.h"
#include "shooting/rifle/gun.h"

namespace bullet_camera_test {
namespace {

using game::bullet_follow_action;

engine::GameObject* ChildOf(engine::GameObject* go, int i) {
    engine::Transform* t = go->transform()->GetChild(i);
    return t ? t->gameObject() : nullptr;
}

bool Drawn(engine::GameObject* go) {
    return go->GetComponent<engine::MeshRenderer>()->enabled();
}

class Strike : public BulletWorld {
  protected:
    // A person ahead on the flight line whose near surface is the aim point; the round flies
    // for under two seconds at rate 3.
    void Shoot(const std::string& tag, bool head, int hp, int enemiesLeft) {
        Build(5);  // a mission without an arrival reaction
        game::Gun::Var1 = tag == "Criminal" ? game::Gun::kLastCriminalHit : game::Gun::kTargetHit;
        engine::GameObject* holder = engine::GameObject::Create("Banner Holder");
        holder->SetActive(false);
        gun = holder->AddComponent<game::Gun>();
        banner = engine::GameObject::Create("Headshot");
        banner->SetActive(false);
        gun->HeadshotImage = banner;
        game::Gun::instance = gun;
        person = Target(tag, head, {0, 0, 10}, hp);
        round = Fire({0, 0, 10 - (head ? 0.15f : 0.3f)});
        counter->TotalEnemies = enemiesLeft;
        body = ChildOf(bullet, 0);
    }
    int Hp() const { return person->GetComponent<game::DamageManager>()->hp; }
    bool ColliderOn() const { return person->GetComponent<engine::Collider>()->enabled(); }

    game::Gun* gun = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* person = nullptr;
    engine::GameObject* body = nullptr;
    bullet_follow_action* round = nullptr;
};

struct StrikeCase {
    const char* name;
    const char* tag;
    bool head;
    int hp;
    int enemiesLeft;
    int hpAfter;
    bool stops;  // a = 1, the round hidden and the camera swinging out
    bool banner;
};

class StrikeTable : public Strike, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTable, TheStrikeTakesHitPointsAndStopsTheRoundOnlyOnTheLastOne) {
    const StrikeCase& c = GetParam();
    Shoot(c.tag, c.head, c.hp, c.enemiesLeft);
    Seconds(2.5);
    EXPECT_EQ(Hp(), c.hpAfter);
    const bool struck = c.hp != c.hpAfter;
    EXPECT_EQ(ColliderOn(), !struck);
    EXPECT_EQ(round->a, c.stops ? 1 : 0);
    EXPECT_EQ(round->DeadFlag, !c.stops);
    EXPECT_EQ(Drawn(body), !c.stops);
    EXPECT_EQ(Drawn(ChildOf(body, 0)), !c.stops);
    EXPECT_EQ(banner->activeSelf(), c.banner);
    // The flight sound came up at 0.5 s; an armed man silences it whether or not the round flies
    // on.
    EXPECT_EQ(bullet->GetComponent<engine::AudioSource>()->enabled(),
              std::string(c.tag) != "Criminal");
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrikeTable,
    ::testing::Values(
        StrikeCase{"TargetBody", "floor", false, 100, 1, 0, true, false},
        StrikeCase{"TargetHeadTakesOnlyAHundred", "floor", true, 150, 1, 50, true, true},
        StrikeCase{"LastArmedMan", "Criminal", false, 300, 1, 99, true, false},
        StrikeCase{"LastArmedManHead", "Criminal", true, 300, 1, 99, true, true},
        StrikeCase{"ArmedManWithOthersLeft", "Criminal", false, 300, 2, 99, false, false},
        StrikeCase{"Innocent", "floor1", false, 100, 1, 100, false, false},
        StrikeCase{"Scenery", "Untagged", false, 100, 1, 100, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Strike, ATargetStrikeHidesTheRoundAndBringsTheAmbientSoundBackASecondLater) {
    Shoot("floor", false, 100, 1);
    while (round->a == 0 && engine::Time::time() < 3) Frames(1);
    ASSERT_EQ(round->a, 1);
    EXPECT_FALSE(ChildOf(body, 1)->activeSelf());
    EXPECT_FALSE(body->GetComponent<engine::AudioSource>()->enabled());
    EXPECT_TRUE(ChildOf(bullet, 1)->activeSelf());  // the trail stays
    const engine::Vector3 stopped = bullet->transform()->position();
    const engine::Vector3 camera = round->BulletCamera->transform()->localPosition();
    Seconds(0.9);
    EXPECT_FALSE(tavrin->GetComponent<engine::AudioSource>()->enabled());
    Seconds(0.2);
    EXPECT_TRUE(tavrin->GetComponent<engine::AudioSource>()->enabled());
    // The camera swings out to the side and pulls back: 55 steps of the dolly in 1.1 s.
    const engine::Vector3 now = round->BulletCamera->transform()->localPosition();
    EXPECT_NEAR(now.x - camera.x, 0.005f * 55, 0.006f);
    EXPECT_NEAR(now.z - camera.z, -0.05f * 55, 0.06f);
    EXPECT_EQ(bullet->transform()->position(), stopped);
}

TEST_F(Strike, TheLastArmedManHidesTheWholeRoundAndItsTrail) {
    Shoot("Criminal", false, 300, 1);
    while (round->a == 0 && engine::Time::time() < 3) Frames(1);
    ASSERT_EQ(round->a, 1);
    EXPECT_FALSE(Drawn(ChildOf(body, 1)));
    EXPECT_TRUE(ChildOf(body, 1)->activeSelf());
    EXPECT_FALSE(ChildOf(bullet, 1)->activeSelf());
    EXPECT_FALSE(body->GetComponent<engine::AudioSource>()->enabled());
}

TEST_F(Strike, SetClotHangsTheClotOnTheDeadBody) {
    Shoot("floor", false, 100, 1);
    engine::GameObject* clot = engine::GameObject::Create("Clot");
    engine::GameObject* dead = engine::GameObject::Create("Dead");
    dead->SetTag("Ragdoll");
    round->Clot = clot;
    bullet->SendMessage("Set_Clot");
    EXPECT_EQ(clot->transform()->parent(), dead->transform());
}

}  // namespace
}  // namespace bullet_camera_test
