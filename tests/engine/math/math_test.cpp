/*
 * Checks the engine's vector, quaternion and scalar math against fixed expected values, with most
 * of the weight on conventions and edge cases. Many tests are tables whose rows run through one
 * loop, with a trace naming the row that failed. Rotations are compared by the angle between them
 * and vectors by component, each within a tolerance; exact comparison is kept for results that
 * must land precisely on a value. Angles are in degrees throughout.
 */
#include "engine/runtime/math.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Passed as the maximum speed in the smooth damp tables to mean no limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tolerance is absolute and applies to each component separately, which suits the small values
// used here.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation, so compare by the angle between them.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float degrees = 0.01f) {
    // Everything here rests on Quat::Angle, which the RotateTowards test checks by itself. A NaN
    // angle fails too, since it is not less than anything.
    EXPECT_LT(Quat::Angle(actual, expected), degrees)
        << "got (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Difference of two angles on the circle, in [0, 180].
float CircleDistance(float a, float b) {
    // Without the wrap, 359.99 and 0 would look almost a full turn apart, though they differ by
    // 0.01.
    return std::abs(Mathf::DeltaAngle(a, b));
}

// ---- Euler -----------------------------------------------------------------------------------

struct EulerCase {
    // Rotating `in` by the angles in `euler` must give `out`.
    Vector3 euler, in, out;
};

// Take (90, 0, 90): Z first turns right to up, then X turns up to forward. With X first, right
// would stay put and Z would turn it to up instead.
TEST(QuatEuler, RotatesVectorsAboutEachAxisInTheOrderZThenXThenY) {
    const std::vector<EulerCase> cases = {
        {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw right
        {{0, -90, 0}, Vec3::forward, Vec3::left},
        {{90, 0, 0}, Vec3::forward, Vec3::down},  // pitch down
        {{-90, 0, 0}, Vec3::forward, Vec3::up},
        {{0, 0, 90}, Vec3::right, Vec3::up},  // roll
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        // Each row below gives a different answer in any other order.
        {{90, 90, 0}, Vec3::forward, Vec3::down},   // X before Y
        {{90, 0, 90}, Vec3::right, Vec3::forward},  // Z before X
        {{0, 90, 90}, Vec3::right, Vec3::up},       // Z before Y
        {{90, 90, 90}, Vec3::right, Vec3::right},   // right -> up -> forward -> right
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
    }
}

// Rows without a triple still check the range and the rotation, just not the single angles.
struct EulerAnglesCase {
    Vector3 euler;
    std::optional<Vector3> readBack;  // when the triple read back is unique
};

// Angles may come back different from those put in, as long as they mean the same rotation: -30
// reads as 330, and 720.5 loses two full turns to read as 0.5.
TEST(QuatEulerAngles, ReadsBackTheSameRotationWithAnglesInRange) {
    const std::vector<EulerAnglesCase> cases = {
        {{10, 20, 30}, Vector3{10, 20, 30}},
        {{-30, -60, -90}, Vector3{330, 300, 270}},
        {{0, 360, 0}, Vector3{0, 0, 0}},
        {{45, 720.5f, -0.0f}, Vector3{45, 0.5f, 0}},
        {{-1e-6f, -1e-6f, -1e-6f}, Vector3{0, 0, 0}},  // must not read back as 360
        {{89.99f, 30, 20}, Vector3{89.99f, 30, 20}},
        {{90, 30, 0}, Vector3{90, 30, 0}},
        {{90, 30, 20}, Vector3{90, 10, 0}},    // straight down: only y - z survives
        {{-90, 30, 20}, Vector3{270, 50, 0}},  // straight up: only y + z survives
        {{120, 200, 300}, std::nullopt},       // x past 90 reads back as another triple
        {{181, -7, 359.9f}, std::nullopt},
    };
    for (const EulerAnglesCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        Quaternion q = Quat::Euler(c.euler);
        Vector3 angles = Quat::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper bound is strict, so a full turn must read back as 0.
            EXPECT_LT(angles[i], 360.0f);
        }
        // Building the rotation again from the angles read is the check that holds for every row,
        // even where several triples fit.
        ExpectSameRotation(Quat::Euler(angles), q);
        if (c.readBack) {
            // Compared on the circle, because an angle expected to be 0 may come back just under
            // 360.
            for (int i = 0; i < 3; ++i)
                EXPECT_LT(CircleDistance(angles[i], (*c.readBack)[i]), 0.02f);
        }
    }
}

// Near straight up or down, Y and Z turn about almost the same axis and are hard to tell apart.
// The sweep steps up to both poles and past them (269.99 is the same as -90.01) over 72
// combinations, with a tolerance ten times tighter than the default.
TEST(QuatEulerAngles, StaysExactNearStraightUpAndDown) {
    for (float x : {89.9f, 89.99f, 89.999f, 90.0f, 90.001f, -89.999f, -90.0f, 269.99f}) {
        for (float y : {0.0f, 37.0f, -150.0f}) {
            for (float z : {0.0f, 25.0f, 200.0f}) {
                SCOPED_TRACE(testing::Message() << "Euler(" << x << ", " << y << ", " << z << ")");
                Quaternion q = Quat::Euler(x, y, z);
                ExpectSameRotation(Quat::Euler(Quat::EulerAngles(q)), q, 0.001f);
            }
        }
    }
}

// ---- LookRotation ----------------------------------------------------------------------------

struct LookCase {
    // `expectedUp` is the up direction after it has been made perpendicular to forward, so it can
    // differ from `up`.
    const char* name;
    Vector3 forward, up;
    Vector3 expectedForward, expectedUp;
};

// For "down and ahead", forward becomes (0, -s, s). Taking its share out of up leaves (0, 0.5,
// 0.5), which normalises to (0, s, s). Where up is parallel to forward nothing is left, and the
// expected result is a plain pitch of 90 degrees up or down.
TEST(QuatLookRotation, PointsForwardAndKeepsUpAsCloseAsItCan) {
    const float s = std::sqrt(0.5f);
    const std::vector<LookCase> cases = {
        {"forward", {0, 0, 5}, Vec3::up, Vec3::forward, Vec3::up},
        {"back", {0, 0, -1}, Vec3::up, Vec3::back, Vec3::up},
        {"right", {2, 0, 0}, Vec3::up, Vec3::right, Vec3::up},
        {"down and ahead", {0, -1, 1}, Vec3::up, {0, -s, s}, {0, s, s}},
        {"rolled", Vec3::forward, Vec3::right, Vec3::forward, Vec3::right},
        {"unnormalised up", Vec3::forward, {0.5f, 0.5f, 0}, Vec3::forward, {s, s, 0}},
        {"up parallel", Vec3::up, Vec3::up, Vec3::up, Vec3::back},
        {"down parallel", Vec3::down, Vec3::up, Vec3::down, Vec3::forward},
        {"zero up", Vec3::right, Vec3::zero, Vec3::right, Vec3::up},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = Quat::LookRotation(c.forward, c.up);
        // Inputs of any length must still give a unit quaternion, which the directions alone might
        // not reveal.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectNear(q * Vec3::forward, c.expectedForward);
        ExpectNear(q * Vec3::up, c.expectedUp);
    }
}

TEST(QuatLookRotation, ZeroForwardIsIdentity) {
    ExpectSameRotation(Quat::LookRotation(Vec3::zero), Quat::Identity());
    // A forward of length 1e-6 is too short to give a direction and counts as zero, even though an
    // up vector is supplied.
    ExpectSameRotation(Quat::LookRotation({0, 1e-6f, 0}, Vec3::right), Quat::Identity());
}

// ---- Interpolation ---------------------------------------------------------------------------

TEST(QuatSlerp, ClampsTAndTakesTheShortWay) {
    Quaternion a = Quat::Euler(0, 0, 0);
    Quaternion b = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0));
    ExpectSameRotation(Quat::Slerp(a, b, -1.0f), a);
    ExpectSameRotation(Quat::Slerp(a, b, 2.0f), b);
    // Unclamped, t = 2 goes on past the target to twice the angle, 180 degrees.
    ExpectSameRotation(Quat::SlerpUnclamped(a, b, 2.0f), Quat::Euler(0, 180, 0));

    // 350 and 10 degrees of yaw are 20 apart; their quaternions lie in opposite hemispheres.
    Quaternion from = Quat::Euler(0, 350, 0);
    Quaternion to = Quat::Euler(0, 10, 0);
    // Guards the setup: half angles of 175 and 5 degrees give a dot product of cos 170, about
    // -0.98. Were it positive, the lines below would no longer test the sign flip.
    ASSERT_LT(Quat::Dot(from, to), 0.0f);
    ExpectSameRotation(Quat::Slerp(from, to, 0.5f), Quat::Identity());
    ExpectSameRotation(Quat::Lerp(from, to, 0.5f), Quat::Identity());
    // A quarter of the 20 degree gap is 5, so 350 becomes 355. The long way round would go 340
    // degrees in the other direction.
    ExpectSameRotation(Quat::Slerp(from, to, 0.25f), Quat::Euler(0, 355, 0));
    ExpectSameRotation(Quat::Lerp(from, to, 7.0f), to);
}

TEST(QuatRotateTowards, StepsByAtMostTheGivenAngle) {
    Quaternion from = Quat::Identity();
    Quaternion to = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::RotateTowards(from, to, 30), Quat::Euler(0, 30, 0));
    // A step larger than the remaining 90 degrees ends on the target and doesn't turn past it.
    ExpectSameRotation(Quat::RotateTowards(from, to, 500), to);
    // The comparisons above lean on Angle being exact for small angles too.
    EXPECT_NEAR(Quat::Angle(from, Quat::Euler(0, 0.05f, 0)), 0.05f, 1e-4f);
    // Negating a quaternion leaves its rotation unchanged, so the angle must still be 90.
    EXPECT_NEAR(Quat::Angle(from, -to), 90, 1e-4f);
}

TEST(MathfLerp, ClampsT) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 3), 4);
    // Without the clamp the result is 2 + (4 - 2) * 3 = 8.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8);
    ExpectNear(Vec3::Lerp(Vec3::zero, Vec3::one, 5), Vec3::one);
    // The raw fraction would be 1.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
    // An empty range has no fraction, and 0 is returned where a plain division would be by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
    // Halfway along the 20 degree gap from 350 is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // the short way, across 0
}

// ---- Rounding --------------------------------------------------------------------------------

struct RoundCase {
    // The two roundings differ only on exact halves: 2.5 gives 2 from Round but "3" as text.
    float value;
    float rounded;      // half to even
    const char* fixed;  // FormatFixed(value, 0): half away from zero
};

TEST(Rounding, RoundIsHalfToEvenWhileFormatFixedIsHalfAwayFromZero) {
    const std::vector<RoundCase> cases = {
        {0.5f, 0, "1"},    {1.5f, 2, "2"},    {2.5f, 2, "3"},  {-0.5f, 0, "-1"},
        {-1.5f, -2, "-2"}, {-2.5f, -2, "-3"}, {0.49f, 0, "0"}, {2.51f, 3, "3"},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::Round(c.value), c.rounded);
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded));
        EXPECT_EQ(FormatFixed(c.value, 0), c.fixed);
    }
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    // NaN has no integer value and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    // Values too large for an int stop at its maximum; a plain cast would be undefined behaviour.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// Halves are judged on the decimal number as written, not on its binary value: 1.005 is stored
// slightly too low and must still give "1.01". The widened float is only about 2.67499995, yet it
// must give "2.68".
TEST(FormatFixed, RoundsTheDecimalTextHalfAwayFromZero) {
    const std::vector<FixedCase> cases = {
        {0.125, 2, "0.13"},
        {2.675, 2, "2.68"},                        // binary 2.67499999...
        {static_cast<double>(2.675f), 2, "2.68"},  // as a float widened to double
        {1.005, 2, "1.01"},
        {-1.005, 2, "-1.01"},
        {9.995, 2, "10.00"},
        {999.5, 0, "1000"},
        {0.05, 1, "0.1"},
        {0.0005, 3, "0.001"},
        {0.00049, 3, "0.000"},
        {1e-7, 3, "0.000"},
        {123.456, 1, "123.5"},
        {12.0, 2, "12.00"},
        {0.0, 1, "0.0"},
        {-0.001, 2, "0.00"},  // rounds to zero: no sign
        {1e20, 0, "100000000000000000000"},
        {3.7, -2, "4"},  // negative decimals mean none
        {std::nan(""), 2, "NaN"},
        {-std::numeric_limits<double>::infinity(), 0, "-Infinity"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
        // The whole text is compared, so trailing zeros, a carry into a new digit (9.995 to
        // "10.00") and the sign all count.
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
}

// ---- Small helpers ---------------------------------------------------------------------------

TEST(MathfSign, ZeroIsPositive) {
    // Zero gives 1, not 0, so multiplying by the sign never wipes out a value. Negative zero
    // counts as zero here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(MoveTowards, StopsExactlyOnTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    // A full step would reach 12. The comparison is exact, so callers can test for arrival with
    // ==.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // Adding the difference to 0.1 could miss 0.3 by a rounding error, so the target itself must
    // come back.
    EXPECT_EQ(Mathf::MoveTowards(0.1f, 0.3f, 1), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The gap is 20 degrees, so a step of 50 arrives, and the result is the target as given, 10
    // and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);

    // The distance is 5, so a step of 1 covers a fifth of each component.
    ExpectNear(Vec3::MoveTowards(Vec3::zero, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    Vector3 target{1.1f, 2.2f, 3.3f};
    Vector3 stepped = Vec3::MoveTowards({1, 2, 3}, target, 10);
    EXPECT_EQ(stepped, target);
}

TEST(Vec3Normalized, TinyVectorsBecomeZero) {
    // A length of exactly 1e-5 still counts as zero, while 2e-5 below is already normalised.
    EXPECT_EQ(Vec3::Normalized({1e-5f, 0, 0}), Vec3::zero);
    EXPECT_EQ(Vec3::Normalized({0, 0, 0}), Vec3::zero);
    ExpectNear(Vec3::Normalized({0, 2e-5f, 0}), Vec3::up);
    ExpectNear(Vec3::Normalized({3, 4, 0}), {0.6f, 0.8f, 0});
}

TEST(Vec3Angle, IsUnsignedAndAccurateForNearlyParallelDirections) {
    EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::right), 90, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::back), 180, 1e-4f);
    // The cosine of so small an angle differs from 1 by about 5e-7, only a few float steps, so an
    // arc cosine in float would be too coarse for this tolerance.
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1e-3f, 0}), 0.0572958f, 1e-5f);
    // A zero vector has no direction, and the angle is then defined as 0.
    EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::right), 0);
}

// Opposite directions are the hard rows, because any perpendicular axis would do and the cross
// product of the two is zero. Both sides are normalised before comparing, since some inputs aren't
// unit length.
TEST(QuatFromToRotation, TurnsOneDirectionOntoAnother) {
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {Vec3::forward, Vec3::right},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vec3::forward, Vec3::back},  // opposite
        {Vec3::up, {0, -2, 0}},       // opposite, along the preferred axis
    };
    for (const auto& [from, to] : cases) {
        ExpectNear(Quat::FromToRotation(from, to) * Vec3::Normalized(from), Vec3::Normalized(to));
    }
}

// ---- Smooth damp -----------------------------------------------------------------------------
// Expected values worked through the documented formula in double precision.

struct SmoothDampCase {
    // `velocity` goes in and `newVelocity` is what must be left in the same variable afterwards.
    const char* name;
    float current, target, velocity, smoothTime, maxSpeed, deltaTime;
    float output, newVelocity;
};

// In the second row, a speed limit of 2 over a smooth time of 1 cuts the distance of 10 to 2, so
// output and velocity are a fifth of the first row's. A step that would pass the target lands on
// it with the velocity at 0, and a step of no time leaves both position and velocity alone.
TEST(MathfSmoothDamp, FollowsTheFormula) {
    const std::vector<SmoothDampCase> cases = {
        {"plain step", 0, 10, 0, 1, kInf, 0.1f, 0.1726340617f, 3.2757886461f},
        {"limited by max speed", 0, 10, 0, 1, 2, 0.1f, 0.0345268123f, 0.6551577292f},
        {"moving down", 5, -5, -3, 0.3f, kInf, 0.02f, 4.8679091626f, -10.0565918333f},
        {"smooth time raised to 0.0001", 0, 1, 0, 0, kInf, 0.02f, 0.9999734739f, 0.5291984938f},
        {"overshoot snaps", 9.9f, 10, 50, 1, kInf, 0.1f, 10, 0},
        {"overshoot downwards snaps", 0.1f, 0, -50, 1, kInf, 0.1f, 0, 0},
        {"no time passes", 0, 1, 2, 1, kInf, 0, 0, 2},
    };
    for (const SmoothDampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SmoothDamp writes the new velocity back into its argument, so each row works on a copy.
        float velocity = c.velocity;
        float output =
            Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        EXPECT_NEAR(output, c.output, 1e-5f);
        EXPECT_NEAR(velocity, c.newVelocity, 1e-4f);
    }
}

// The vector form limits and snaps by the vector as a whole, so its rows need directions as well
// as sizes.
struct SmoothDampVectorCase {
    const char* name;
    Vector3 current, target, velocity;
    float smoothTime, maxSpeed, deltaTime;
    Vector3 output, newVelocity;
};

// In the first row the change may be at most 1 * 0.5 = 0.5 long, so (3, 4, 0) shrinks to (0.3,
// 0.4, 0) and keeps its 3 to 4 ratio. Limiting each component by itself would bend the path.
TEST(Vec3SmoothDamp, FollowsTheFormula) {
    const std::vector<SmoothDampVectorCase> cases = {
        {"length of change limited along its direction",
         Vec3::zero,
         {3, 4, 0},
         Vec3::zero,
         0.5f,
         1,
         0.1f,
         {0.0184684685f, 0.0246246246f, 0},
         {0.3217503218f, 0.4290004290f, 0}},
        {"sideways velocity",
         Vec3::zero,
         {3, 4, 0},
         {1, 0, 0},
         0.5f,
         kInf,
         0.1f,
         {0.2517160017f, 0.2462462462f, 0},
         {3.6196911197f, 4.2900042900f, 0}},
        {"overshoot snaps",
         {0, 0, 9.9f},
         {0, 0, 10},
         {0, 0, 50},
         1,
         kInf,
         0.1f,
         {0, 0, 10},
         Vec3::zero},
    };
    for (const SmoothDampVectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied for the same reason as in the scalar test: the call changes it.
        Vector3 velocity = c.velocity;
        Vector3 output =
            Vec3::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        ExpectNear(output, c.output);
        ExpectNear(velocity, c.newVelocity, 1e-4f);
    }
}

// ---- Angles and cycles -----------------------------------------------------------------------

TEST(MathfDeltaAngle, IsTheShortestDifferenceInHalfOpenRange) {
    // Half a turn can be read either way, and 180 is the one chosen: 0 to -180 gives 180, not
    // -180. From 10 to 350 the short way is 20 back, hence -20.
    const std::vector<std::array<float, 3>> cases = {
        {0, 180, 180}, {180, 0, 180},  {0, -180, 180}, {10, 350, -20},      {350, 10, 20},
        {0, 540, 180}, {0, -190, 170}, {0, 720, 0},    {0, -1e-6f, -1e-6f},
    };
    for (const auto& [current, target, expected] : cases) {
        SCOPED_TRACE(testing::Message() << current << " -> " << target);
        float delta = Mathf::DeltaAngle(current, target);
        EXPECT_NEAR(delta, expected, 1e-4f);
        // The bounds are checked apart from the value, since the tolerance above would let a
        // result just outside them through.
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(MathfRepeatPingPong, CycleThroughTheLength) {
    // Negative input wraps upwards, so -1 over 3 gives 2. For -1e-8 over 360, adding the length
    // rounds to 360 itself in float, and the result must still be 0.
    const std::vector<std::array<float, 3>> repeat = {
        {7, 3, 1}, {-1, 3, 2}, {3, 3, 0}, {0, 3, 0}, {-1e-8f, 360, 0}, {2.5f, 1, 0.5f},
    };
    for (const auto& [t, length, expected] : repeat) {
        SCOPED_TRACE(testing::Message() << "Repeat(" << t << ", " << length << ")");
        float r = Mathf::Repeat(t, length);
        EXPECT_NEAR(r, expected, 1e-6f);
        // The length itself is never a valid result, which the near comparison alone doesn't show
        // for every row.
        EXPECT_LT(r, length);
    }
    // The value climbs to the length and comes back, a cycle of twice the length: over 2, an input
    // of 3 is on its way down at 1, and 5.5 is 1.5 into the second cycle. Negative input mirrors,
    // so -1 gives 1.
    const std::vector<std::array<float, 3>> pingPong = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5.5f, 2, 1.5f}, {-1, 2, 1},
    };
    for (const auto& [t, length, expected] : pingPong) {
        SCOPED_TRACE(testing::Message() << "PingPong(" << t << ", " << length << ")");
        EXPECT_NEAR(Mathf::PingPong(t, length), expected, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
