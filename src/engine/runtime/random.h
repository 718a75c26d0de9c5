#pragma once
// The engine-wide random generator: one stream, seeded from the command line, so that a headless
// run repeats exactly.
#include "engine/runtime/math.h"

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    float Next01();  // [0, 1]

private:
    uint64_t s_[4];
};

struct Random {
    static void InitState(uint64_t seed);
    // Integers: min inclusive, max exclusive; min when min >= max.
    static int Range(int min, int max);
    // Floats: both ends inclusive.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static RandomGenerator& Generator();
};

}  // namespace engine
