#include "engine/motion/spline_follower.h"
#include "engine/motion/motion_module.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Counts the end messages a path sends.
class EndCounter : public Behaviour {
    ENGINE_COMPONENT(EndCounter, Behaviour)
  public:
    int ends = 0;
    void PathEnded() { ++ends; }
    static void Reflect(TypeBuilder<EndCounter>& t) {
        t.Method("PathEnded", &EndCounter::PathEnded);
    }
};
ENGINE_REGISTER_COMPONENT(EndCounter)

class FollowerTest : public ::testing::Test {
  protected:
    FollowerTest() {
        engine = std::make_unique<Engine>(
            EngineConfig{.contentDir = std::filesystem::temp_directory_path()});
        engine->AddModule(std::make_unique<MotionModule>());
    }
    // A path object with straight points (0,0,0) -> (6,0,0) -> (6,0,4): 10 m long, and a rider
    // outside it. Built inactive so that the test sets the follower up before it moves.
    SplineFollower* MakePath(float speed, PathEnd end) {
        path = GameObject::Create("Path");
        path->SetActive(false);
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(6, 0, 0), Vector3(6, 0, 4)}) {
            GameObject* point = GameObject::Create("Point");
            point->transform()->SetParent(path->transform());
            point->transform()->SetPosition(p);
        }
        rider = GameObject::Create("Rider");
        auto* f = path->AddComponent<SplineFollower>();
        f->rider = rider->transform();
        f->followSpeed = speed;
        f->endBehaviour = end;
        f->smooth = false;
        counter = path->AddComponent<EndCounter>();
        f->endMessage = "PathEnded";
        return f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    std::unique_ptr<Engine> engine;
    GameObject* path = nullptr;
    GameObject* rider = nullptr;
    EndCounter* counter = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(FollowerTest, MovesByArcLengthReachesTheEndAndStops) {
    SplineFollower* f = MakePath(3, PathEnd::Stop);  // 10 m at 3 m/s: 200 frames
    EXPECT_FLOAT_EQ(f->Length(), 10);
    path->SetActive(true);
    Frames(60);  // 3 m: on the first segment
    EXPECT_NEAR(f->percent, 0.3, 1e-4);
    ExpectNear(rider->transform()->position(), {3, 0, 0});
    ExpectNear(rider->transform()->forward(), {1, 0, 0});  // faces along the path
    Frames(60);                                            // 6 m: the corner
    Frames(30);                                            // 7.5 m: 1.5 m up the second segment
    ExpectNear(rider->transform()->position(), {6, 0, 1.5f});
    ExpectNear(rider->transform()->forward(), {0, 0, 1});
    EXPECT_EQ(counter->ends, 0);
    Frames(49);
    EXPECT_LT(f->percent, 1);
    Frames(1);
    EXPECT_DOUBLE_EQ(f->percent, 1);
    EXPECT_TRUE(f->AtEnd());
    Frames(30);
    EXPECT_DOUBLE_EQ(f->percent, 1);
    ExpectNear(rider->transform()->position(), {6, 0, 4});
    EXPECT_EQ(counter->ends, 1);  // once on arrival, not on every frame at the end
}

TEST_F(FollowerTest, PingPongTurnsRoundAndLoopStartsAgain) {
    SplineFollower* f = MakePath(6, PathEnd::PingPong);
    f->percent = 0.9;  // 1 m before the end
    path->SetActive(true);
    Frames(20);  // 2 m: 1 m to the end, 1 m back
    EXPECT_EQ(f->direction, -1);
    EXPECT_NEAR(f->percent, 0.9, 1e-4);
    EXPECT_EQ(counter->ends, 1);
    ExpectNear(rider->transform()->forward(), {0, 0, 1});  // faces the path's way without an offset
    f->rotationOffset = {0, 180, 0};
    Frames(1);
    ExpectNear(rider->transform()->forward(), {0, 0, -1});  // a rider running back faces back

    SplineFollower* g = MakePath(6, PathEnd::Loop);
    g->percent = 0.95;
    path->SetActive(true);
    Frames(10);  // 1 m: 0.5 m to the end, then 0.5 m from the start
    EXPECT_EQ(g->direction, 1);
    EXPECT_NEAR(g->percent, 0.05, 1e-4);
    EXPECT_EQ(counter->ends, 1);
}

TEST_F(FollowerTest, DeactivatingThePathStopsTheRiderWhereItIsAndReactivatingContinues) {
    SplineFollower* f = MakePath(3, PathEnd::Stop);
    path->SetActive(true);
    Frames(20);  // 1 m
    path->SetActive(false);
    const Vector3 stopped = rider->transform()->position();
    Frames(60);
    ExpectNear(rider->transform()->position(), stopped);
    EXPECT_NEAR(f->percent, 0.1, 1e-4);
    // A script may set the follower up while the path is off (saved ratio, direction, end mode).
    f->percent = 0.5;
    f->direction = -1;
    path->SetActive(true);
    Frames(20);
    EXPECT_NEAR(f->percent, 0.4, 1e-4);
    ExpectNear(rider->transform()->position(), {4, 0, 0});
    // A disabled follower holds the rider too.
    f->SetEnabled(false);
    Frames(10);
    EXPECT_NEAR(f->percent, 0.4, 1e-4);
}

TEST_F(FollowerTest, SmoothPathPassesThroughItsPointsAtEvenSpeed) {
    SplineFollower* f = MakePath(1, PathEnd::Stop);
    f->smooth = true;
    ExpectNear(f->EvaluatePosition(0), {0, 0, 0});
    ExpectNear(f->EvaluatePosition(1), {6, 0, 4});
    // The curve goes through the corner point, and equal ratios are equal distances along it.
    float nearestCorner = 1e9f;
    for (int i = 0; i <= 1000; ++i)
        nearestCorner =
            std::min(nearestCorner, Vec3::Distance(f->EvaluatePosition(i / 1000.0), {6, 0, 0}));
    EXPECT_LT(nearestCorner, 0.02f);
    const float step = f->Length() / 20;
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(
            Vec3::Distance(f->EvaluatePosition(i / 20.0), f->EvaluatePosition((i + 1) / 20.0)),
            step, 0.02f * step);
    // Moving a point rebuilds the curve.
    path->transform()->GetChild(2)->SetPosition({6, 0, 10});
    ExpectNear(f->EvaluatePosition(1), {6, 0, 10});
}

TEST(FollowerFields, EndBehaviourReadsByNameAndRejectsOthers) {
    PathEnd end = PathEnd::Stop;
    FieldCodec<PathEnd>::Read(end, Value("pingpong"), nullptr);
    EXPECT_EQ(end, PathEnd::PingPong);
    FieldCodec<PathEnd>::Read(end, Value(2), nullptr);
    EXPECT_EQ(end, PathEnd::Loop);
    try {
        FieldCodec<PathEnd>::Read(end, Value("bounce"), nullptr);
        FAIL() << "an unknown end behaviour was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("stop, pingpong, loop"), std::string::npos)
            << e.what();
    }
}

}  // namespace
