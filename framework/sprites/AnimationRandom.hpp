#pragma once
// The random source of the client's decorative animations (random pauses between frame cycles, the base's
// ambient life). Seeded from the system once; tests seed it to repeat a run.
#include <cstdint>

class AnimationRandom {
public:
    // Uniform in [min, max] (either order).
    static float Range(float min, float max);
    // Uniform whole number in [min, max] (either order).
    static int Range(int min, int max);
    // True with even chance.
    static bool Coin();
    static void Seed(std::uint32_t seed);
};
