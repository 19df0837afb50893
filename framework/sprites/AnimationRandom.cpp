/*
 * Draws all values from one shared generator, so Seed restarts the sequence for every caller, and
 * a draw by one shifts what the others get.
 */
#include "framework/sprites/AnimationRandom.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float AnimationRandom::Range(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    // The distribution leaves out its upper bound, so the bound moves up to the next float to let
    // max itself come out.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

int AnimationRandom::Range(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

bool AnimationRandom::Coin() {
    return std::bernoulli_distribution(0.5)(Generator());
}

void AnimationRandom::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}
