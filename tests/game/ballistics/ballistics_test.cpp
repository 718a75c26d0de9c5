// Bullets that fly by ray steps, hand their hit to the receivers of the struck collider, and the
// score display.
#include "../../engine/runtime/fixture.h"
#include "shooting/ballistics/hit_receiver.h"
#include "shooting/ballistics/score_counter.h"
#include "shooting/ballistics/sniper_bullet.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/game_object.h"
#include "engine/ui/text.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;

// Fires bullets at walls in a running engine and checks who is told of a hit, where it landed and
// when the bullet disappears. RecordingReceiver copies each hit into one shared log before the
// default effect runs; Fresh empties that log and starts an engine with physics. A test builds its
// targets with Wall, fires with Shoot, runs frames and then reads the log. Nothing is struck until
// a frame has run. The last test covers the score display, which needs no bullet.
struct Received {
    std::string receiver;
    std::string struck;
    Vector3 point;
    int damage;
    float distance;
};
// One list for all receivers, kept for the life of the process. Fresh has to clear it, or hits
// from an earlier test would be counted again.
std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Records what it is handed, then does what the base does.
class RecordingReceiver : public game::HitReceiver {
    ENGINE_COMPONENT(RecordingReceiver, game::HitReceiver)
  public:
    std::string label;
    // The distance is measured from the point of firing, not from the bullet's last step. Copies
    // are stored because the bullet is gone after the frame.
    void OnHit(const engine::RaycastHit& hit, game::SniperBullet& bullet) override {
        Log().push_back({label, hit.collider->name(), hit.point, bullet.damage,
                         engine::Vec3::Distance(bullet.origin, hit.point)});
        // Without this call no spark, sound or removal time would be exercised, and the default
        // effect test would fail.
        HitReceiver::OnHit(hit, bullet);
    }
    static void Reflect(engine::TypeBuilder<RecordingReceiver>& t) {
        t.Field("label", &RecordingReceiver::label);
    }
};
ENGINE_REGISTER_COMPONENT(RecordingReceiver)

class BallisticsTest : public testing_runtime::RuntimeTest {
  protected:
    BallisticsTest() { Fresh(); }
    // A new engine (so that templates written since are listed) with physics.
    void Fresh() {
        // Restart comes first because it replaces the engine; a module added earlier would be lost
        // with the old one. Objects made before this call must not be used afterwards.
        Restart();
        engine->AddModule(std::make_unique<engine::PhysicsWorld>());
        Log().clear();
    }
    // The position is the centre of a box 0.2 deep, so a wall at z = 10 is struck on its near face
    // at 9.9.
    GameObject* Wall(const std::string& name, Vector3 at, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {4, 4, 0.2f};
        box->isTrigger = trigger;
        // Makes the new position known to physics at once, so a bullet fired before the next frame
        // can meet the wall.
        engine::Physics::SyncTransforms();
        return go;
    }
    // A speed of 0 means the whole range is covered in the first frame; a positive speed is in
    // units per second.
    game::SniperBullet* Shoot(Vector3 from, Vector3 dir, float speed = 0, int damage = 40) {
        GameObject* go = GameObject::Create("Round");
        auto* b = go->AddComponent<game::SniperBullet>();
        b->speed = speed;
        b->damage = damage;
        b->Fire(from, dir);
        return b;
    }
};

TEST_F(BallisticsTest, AFastBulletStrikesTheFirstSolidColliderAndHandsTheHitToItsReceivers) {
    Wall("Glass", {0, 0, 5}, /*trigger=*/true)->AddComponent<RecordingReceiver>()->label = "glass";
    GameObject* wall = Wall("Wall", {0, 0, 10});
    wall->AddComponent<RecordingReceiver>()->label = "first";
    wall->AddComponent<RecordingReceiver>()->label = "second";
    Wall("Behind", {0, 0, 20})->AddComponent<RecordingReceiver>()->label = "behind";

    // The reference turns false when the object is destroyed, whereas a plain pointer would be
    // left dangling.
    engine::Ref<GameObject> round = Shoot({0, 0, 0}, {0, 0, 1})->gameObject();
    engine->RunFrame();

    // Stops the test on a wrong count, since the lines below index both entries. The order checked
    // is the one in which the receivers were added.
    ASSERT_EQ(Log().size(), 2u);  // the trigger and the wall behind never hear of it
    EXPECT_EQ(Log()[0].receiver, "first");
    EXPECT_EQ(Log()[1].receiver, "second");
    EXPECT_EQ(Log()[0].struck, "Wall");
    EXPECT_NEAR(Log()[0].point.z, 9.9f, 1e-3);
    EXPECT_NEAR(Log()[0].distance, 9.9f, 1e-3);
    EXPECT_EQ(Log()[0].damage, 40);
    EXPECT_FALSE(round);  // removed at the end of the frame of its hit
}

TEST_F(BallisticsTest, ASlowBulletTravelsFrameByFrameAndStrikesWhenItsStretchReachesTheTarget) {
    Wall("Wall", {0, 0, 10})->AddComponent<RecordingReceiver>();
    // 60 units per second at 60 frames per second: one unit a frame, the face at 9.9.
    game::SniperBullet* bullet = Shoot({0, 0, 0}, {0, 0, 1}, 60);
    engine::Ref<GameObject> round = bullet->gameObject();
    int frames = 0;
    // The limit keeps a bullet that never strikes from looping forever.
    while (Log().empty() && frames < 30) {
        engine->RunFrame();
        ++frames;
    }
    // After nine frames the bullet stands at 9, short of the face at 9.9; the tenth stretch runs
    // from 9 to 10 and crosses it.
    EXPECT_EQ(frames, 10);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NEAR(Log()[0].distance, 9.9f, 1e-3);  // from where it was fired, not from its last step
    EXPECT_FALSE(round);
}

TEST_F(BallisticsTest, ABulletThatMeetsNothingIsRemovedAtItsRangeOrLifetime) {
    struct Case {
        float speed, maxDistance, lifeTime;
        int framesAlive;  // frames after which it is still there; gone one frame later
    };
    // Each row leaves one limit in reach. At one unit a frame, range 5 ends in the fifth frame; a
    // lifetime of 0.25 s ends in the fifteenth; at speed 0 the first frame uses up the whole
    // range.
    for (const Case& c :
         std::vector<Case>{{60, 5, 100, 4}, {60, 1000, 0.25f, 14}, {0, 1500, 100, 0}}) {
        SCOPED_TRACE(c.speed);
        game::SniperBullet* bullet = Shoot({0, 0, 0}, {0, 0, 1}, c.speed);
        // Both limits are set after Fire, so they take effect only because the bullet reads them
        // in flight.
        bullet->maxDistance = c.maxDistance;
        bullet->lifeTime = c.lifeTime;
        engine::Ref<GameObject> round = bullet->gameObject();
        Frames(c.framesAlive);
        EXPECT_TRUE(round);
        engine->RunFrame();
        EXPECT_FALSE(round);
    }
}

TEST_F(BallisticsTest, ABulletIsNotStoppedByItsOwnCollider) {
    Wall("Wall", {0, 0, 10})->AddComponent<RecordingReceiver>();
    game::SniperBullet* bullet = Shoot({0, 0, 0}, {0, 0, 1});
    // This sphere surrounds the starting point of the ray, yet the only logged hit must be the
    // wall.
    bullet->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    engine->RunFrame();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].struck, "Wall");
}

TEST_F(BallisticsTest, TheDefaultHitEffectSpawnsItsObjectsAtThePointAndPushesTheStruckBody) {
    WriteFile("prefabs/spark.json", R"({"name": "Spark"})");
    WriteFile("prefabs/ping.json", R"({"name": "Ping"})");
    // Templates are listed when the engine starts, so the restart has to follow the writing of the
    // files and come before the crate is built.
    Fresh();
    GameObject* crate = Wall("Crate", {0, 0, 10});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // Without gravity the crate stays in the line of fire, and its later speed comes from the hit
    // alone.
    body->useGravity = false;
    auto* receiver = crate->AddComponent<RecordingReceiver>();
    receiver->hitEffect = engine::PrefabRef("spark");
    receiver->effectLifetime = 0.5f;
    receiver->hitSound = engine::PrefabRef("ping");
    receiver->soundLifetime = 1;
    engine->RunFrame();  // the body joins the world

    game::SniperBullet* bullet = Shoot({0, 0, 0}, {0, 0, 1});
    bullet->hitForce = 10;
    engine->RunFrame();

    GameObject* spark = GameObject::Find("Spark(Clone)");
    GameObject* ping = GameObject::Find("Ping(Clone)");
    ASSERT_TRUE(spark && ping);
    EXPECT_NEAR(spark->transform()->position().z, 9.9f, 1e-3);
    EXPECT_NEAR(ping->transform()->position().z, 9.9f, 1e-3);
    // The bullet flies toward +z, so an effect facing out of the struck face looks toward -z.
    EXPECT_NEAR(spark->transform()->forward().z, -1, 1e-3);  // facing back out of the face
    // The push shows up in the velocity only after physics has stepped, hence a few frames first.
    Frames(3);
    EXPECT_GT(body->velocity().z, 1);  // pushed along the path (mass 1, impulse 10)
    engine::Ref<GameObject> sparkRef = spark, pingRef = ping;
    // That makes 33 frames since the hit, 0.55 s: past the spark's 0.5 s but short of the sound's
    // 1 s. Thirty more make 1.05 s.
    Frames(30);  // half a second
    EXPECT_FALSE(sparkRef);
    EXPECT_TRUE(pingRef);
    Frames(30);
    EXPECT_FALSE(pingRef);
}

TEST_F(BallisticsTest, AReceiverReportsItsRootOrItsOwnObject) {
    GameObject* person = GameObject::Create("Person");
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(person->transform());
    auto* receiver = arm->AddComponent<RecordingReceiver>();
    // With no root assigned, the receiver answers with its own object and does not climb to the
    // parent.
    EXPECT_EQ(receiver->Root(), arm);
    receiver->rootObject = person;
    EXPECT_EQ(receiver->Root(), person);
}

TEST_F(BallisticsTest, TheScoreCounterAddsKillsAndShowsThem) {
    EXPECT_EQ(game::ScoreCounter::FindInScene(), nullptr);
    GameObject* hud = GameObject::Create("Score");
    auto* text = hud->AddComponent<engine::Text>();
    auto* counter = hud->AddComponent<game::ScoreCounter>();
    counter->text = text;
    EXPECT_EQ(game::ScoreCounter::FindInScene(), counter);

    counter->AddScore(10, 120.4f);
    counter->AddScore(50, 80.6f);
    EXPECT_EQ(counter->score, 60);
    EXPECT_EQ(counter->kills, 2);
    EXPECT_FLOAT_EQ(counter->lastDistance, 80.6f);
    // The second kill was nearer, so it replaces the last distance but not the longest.
    EXPECT_FLOAT_EQ(counter->longestDistance, 120.4f);
    // Only the text is rounded to whole metres, 80.6 to 81 and 120.4 to 120; the fields keep their
    // fractions.
    EXPECT_EQ(text->text, "Score 60  Kills 2  Distance 81 m  Longest 120 m");

    // Disabling the component is enough to hide it from the search, although its object is still
    // in the scene.
    counter->SetEnabled(false);
    EXPECT_EQ(game::ScoreCounter::FindInScene(), nullptr);
}

}  // namespace
