/*
 * Draws the engine's random numbers from one generator shared by the whole program. Seeding fills
 * its four state words, NextU64 advances them, and the ranges and shapes are built on that single
 * stream, so an extra draw anywhere shifts what later callers get.
 */
#include "engine/runtime/random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
RandomGenerator gGenerator;
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix advances the local seed on each call, so the four words differ. A state of all
    // zeros would make the generator return 0 forever.
    for (uint64_t& s : s_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and the same on every platform.
uint64_t RandomGenerator::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float RandomGenerator::Next01() {
    // 24 bits over 2^24 - 1 so that both ends can come up.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

RandomGenerator& Random::Generator() { return gGenerator; }
void Random::InitState(uint64_t seed) { gGenerator.Seed(seed); }

int Random::Range(int min, int max) {
    if (min >= max) return min;
    // The subtraction is done in 64 bits: from -2000000000 to 2000000000 the span is 4000000000,
    // which an int cannot hold.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(gGenerator.NextU64() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * gGenerator.Next01(); }
float Random::value() { return gGenerator.Next01(); }

Vector3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, which keeps the rest evenly spread;
    // the number of draws used therefore varies.
    for (;;) {
        Vector3 v(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (Vec3::SqrMagnitude(v) <= 1) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (v.x * v.x + v.y * v.y <= 1) return v;
    }
}

}  // namespace engine
