#include "engine/runtime/math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kNormalizeEpsilon = 1e-5f;

// Float to int without the undefined behaviour of an out-of-range cast; NaN becomes 0.
int SaturatingToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Maps a finite angle in degrees into [0, 360); values that round to 360 become 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;  // also turns -0 into 0
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
namespace Vec3 {

float Magnitude(Vector3 v) {
    return glm::length(v);
}
float SqrMagnitude(Vector3 v) {
    return glm::dot(v, v);
}

Vector3 Normalized(Vector3 v) {
    float length = glm::length(v);
    return length > kNormalizeEpsilon ? v / length : zero;
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(b - a);
}
float Dot(Vector3 a, Vector3 b) {
    return glm::dot(a, b);
}
Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel directions where acos does not.
    float crossLength = glm::length(glm::cross(from, to));
    float dot = glm::dot(from, to);
    if (crossLength == 0.0f && dot == 0.0f) return 0.0f;  // a zero vector
    return std::atan2(crossLength, dot) * Mathf::Rad2Deg;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqr = glm::dot(planeNormal, planeNormal);
    if (sqr < std::numeric_limits<float>::epsilon()) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 originalTarget = target;
    Vector3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqrChange = glm::dot(change, change);
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;

    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 output = target + (change + temp) * e;

    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = zero;
    }
    return output;
}

}  // namespace Vec3

// ---------------------------------------------------------------------------------------------
namespace Quat {

Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion Euler(float x, float y, float z) {
    // The axes are unit already, so AngleAxis's normalising would hand back the very same ones.
    const auto turn = [](float degrees, Vector3 unit) { return glm::angleAxis(degrees * Mathf::Deg2Rad, unit); };
    return turn(y, Vec3::up) * turn(x, Vec3::right) * turn(z, Vec3::forward);
}

Quaternion Euler(Vector3 euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 EulerAngles(Quaternion q) {
    // Work in double on the rotation matrix M = Ry * Rx * Rz.
    double w = q.w, qx = q.x, qy = q.y, qz = q.z;
    double norm = std::sqrt(w * w + qx * qx + qy * qy + qz * qz);
    if (!(norm > 0.0) || !std::isfinite(norm)) return Vec3::zero;
    w /= norm, qx /= norm, qy /= norm, qz /= norm;

    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m01 = 2 * (qx * qy - w * qz);
    double m02 = 2 * (qx * qz + w * qy);
    double m12 = 2 * (qy * qz - w * qx);
    double m20 = 2 * (qx * qz - w * qy);
    double m21 = 2 * (qy * qz + w * qx);
    double m22 = 1 - 2 * (qx * qx + qy * qy);

    // Take y first, then read x and z off Ry(-y) * M = Rx * Rz, so that near x = +-90, where y
    // alone is ill-conditioned, z absorbs whatever y got wrong and the triple stays exact.
    double ay = std::hypot(m02, m22) > 1e-6 ? std::atan2(m02, m22)
                                            : std::atan2(-m20, m00);  // straight up or down: z = 0
    double sy = std::sin(ay), cy = std::cos(ay);
    double r00 = cy * m00 - sy * m20;  //  cos z
    double r01 = cy * m01 - sy * m21;  // -sin z
    double r22 = sy * m02 + cy * m22;  //  cos x
    double ax = std::atan2(-m12, r22);
    double az = std::atan2(-r01, r00);

    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * toDeg), WrapDegrees(ay * toDeg), WrapDegrees(az * toDeg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = Vec3::Normalized(axis);
    if (unit == Vec3::zero) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = Vec3::Normalized(forward);
    if (z == Vec3::zero) return Identity();
    Vector3 x = glm::cross(Vec3::Normalized(up), z);
    float xLength = glm::length(x);
    // Up parallel to forward (or zero) leaves no roll to keep: take the shortest turn from +Z.
    if (xLength <= kNormalizeEpsilon) return FromToRotation(Vec3::forward, z);
    x /= xLength;
    Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) return glm::normalize(a + (b - a) * t);
    float theta = std::acos(std::min(cosTheta, 1.0f));
    float sinTheta = std::sin(theta);
    Quaternion result = (std::sin((1.0f - t) * theta) * a + std::sin(t * theta) * b) / sinTheta;
    return glm::normalize(result);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion result = a * (1.0f - t) + b * t;
    float length = glm::length(result);
    return length > 0.0f ? result / length : Identity();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Vec3::Normalized(from);
    Vector3 b = Vec3::Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return Identity();
    float dot = glm::dot(a, b);
    if (dot >= 1.0f - 1e-6f) return Identity();
    if (dot <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular, preferring the vertical.
        Vector3 axis = glm::cross(Vec3::up, a);
        if (glm::length(axis) <= kNormalizeEpsilon) axis = glm::cross(Vec3::right, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    // Half-angle form: (1 + cos, sin * axis) normalised is the rotation by the full angle.
    Vector3 axis = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + dot, axis.x, axis.y, axis.z));
}

Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}

float Angle(Quaternion a, Quaternion b) {
    // From the relative rotation by atan2, which stays accurate for small angles where acos of
    // the dot product rounds everything under about a tenth of a degree to zero.
    float lengths = glm::length(a) * glm::length(b);
    if (!(lengths > 0.0f)) return 0.0f;
    Quaternion relative = glm::conjugate(a) * b / lengths;
    float sinHalf = glm::length(Vector3(relative.x, relative.y, relative.z));
    return 2.0f * std::atan2(sinHalf, std::abs(relative.w)) * Mathf::Rad2Deg;
}

float Dot(Quaternion a, Quaternion b) {
    return glm::dot(a, b);
}

}  // namespace Quat

// ---------------------------------------------------------------------------------------------
namespace Mathf {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    float result = t - std::floor(t / length) * length;
    // Rounding can land a hair below zero or exactly on length; both are the start of a cycle.
    if (result == length || (length > 0.0f ? result < 0.0f : result > 0.0f)) result = 0.0f;
    return result;
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float Round(float f) {
    return std::nearbyint(f);
}
int RoundToInt(float f) {
    return SaturatingToInt(std::nearbyint(f));
}
float Ceil(float f) {
    return std::ceil(f);
}
float Floor(float f) {
    return std::floor(f);
}
int CeilToInt(float f) {
    return SaturatingToInt(std::ceil(f));
}
int FloorToInt(float f) {
    return SaturatingToInt(std::floor(f));
}
float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
float Abs(float f) {
    return std::abs(f);
}
int Abs(int i) {
    return i < 0 ? -i : i;
}
float Min(float a, float b) {
    return a < b ? a : b;
}
float Max(float a, float b) {
    return a > b ? a : b;
}
int Min(int a, int b) {
    return a < b ? a : b;
}
int Max(int a, int b) {
    return a > b ? a : b;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;

    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace Mathf

// ---------------------------------------------------------------------------------------------
// Rounds the shortest decimal text that reads back as the value, so 0.125 and 2.675 round up
// as written rather than by their binary expansions. A double that is exactly a float is read
// at float precision, since that is where the game's numbers come from.
std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 99);

    char buffer[64];
    double magnitude = std::abs(value);
    float asFloat = static_cast<float>(magnitude);
    std::to_chars_result written =
        static_cast<double>(asFloat) == magnitude
            ? std::to_chars(buffer, buffer + sizeof buffer, asFloat, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                            std::chars_format::scientific);
    std::string text(buffer, written.ptr);

    // "d.ddde±XX": the digits without the point, and the power of ten of the first one.
    std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    int exponent = std::stoi(text.substr(ePos + 1));

    // Keep the digits down to 10^-decimals and round on the next one, half away from zero.
    int keep = exponent + decimals + 1;
    std::string kept;  // the rounded value in units of 10^-decimals
    if (keep < 0 || magnitude == 0.0) {
        kept = "0";
    } else {
        kept = digits.substr(0, std::min<std::size_t>(keep, digits.size()));
        kept.resize(keep, '0');
        bool roundUp = static_cast<std::size_t>(keep) < digits.size() && digits[keep] >= '5';
        if (roundUp) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[i] == '9') kept[i--] = '0';
            if (i >= 0)
                ++kept[i];
            else
                kept.insert(kept.begin(), '1');
        }
        kept.erase(0, std::min(kept.find_first_not_of('0'), kept.size()));
        if (kept.empty()) kept = "0";
    }

    if (kept.size() <= static_cast<std::size_t>(decimals))
        kept.insert(0, decimals + 1 - kept.size(), '0');
    std::string result = kept.substr(0, kept.size() - decimals);
    if (decimals > 0) result += "." + kept.substr(kept.size() - decimals);
    // A value that rounds to zero prints without a sign.
    bool isZero = kept.find_first_not_of('0') == std::string::npos;
    return value < 0 && !isZero ? "-" + result : result;
}

}  // namespace engine
