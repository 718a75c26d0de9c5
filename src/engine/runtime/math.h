#pragma once
// Space and math conventions of the engine: left-handed, Y up, Z forward, X right, metres,
// degrees in every API. Vectors and quaternions are glm's; the helpers below add the rules the
// game relies on (Euler order Z-X-Y, angles read back in [0, 360), clamped interpolation,
// rounding half to even, smooth damp exactly as documented).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <limits>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
// A vector of length 1e-5 or less normalises to zero.
Vector3 Normalized(Vector3 v);
float Distance(Vector3 a, Vector3 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);  // never overshoots
// Unsigned angle in degrees between two directions.
float Angle(Vector3 from, Vector3 to);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
}  // namespace Vec3

namespace Quat {
Quaternion Identity();
// Rotates z degrees about Z, then x about X, then y about Y.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(Vector3 euler);
// Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// Forward along `forward`, up as close to `up` as it can be; a zero forward gives identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, short way round
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised, t clamped, short way round
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion q);
float Angle(Quaternion a, Quaternion b);  // degrees
float Dot(Quaternion a, Quaternion b);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);  // never overshoots
float MoveTowardsAngle(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // shortest difference, in (-180, 180]
float Repeat(float t, float length);
float PingPong(float t, float length);
// Half to even, as std::nearbyint in the default rounding mode.
float Round(float f);
int RoundToInt(float f);
float Ceil(float f);
float Floor(float f);
int CeilToInt(float f);
int FloorToInt(float f);
float Sign(float f);  // Sign(0) == 1
float Abs(float f);
int Abs(int i);
float Min(float a, float b);
float Max(float a, float b);
int Min(int a, int b);
int Max(int a, int b);
bool Approximately(float a, float b);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
}  // namespace Mathf

// Fixed-point text with `decimals` places; halves round away from zero ("F0" of 2.5 is "3").
std::string FormatFixed(double value, int decimals);

}  // namespace engine
