#pragma once
// The seeded generator of the province map's position shift: Knuth's subtractive generator, in 32-bit
// integers, so the same seed gives the same positions on every visit and every device.
#include <array>
#include <cstdint>

class ProvinceRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    // seed > 0 (the map never seeds with 0 or less).
    explicit ProvinceRandom(std::int32_t seed);

    // [min, max): min + trunc(sample / MBIG * (max - min)) in double precision; min when max <= min.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    // One raw sample in [0, MBIG).
    std::int32_t Sample();

private:
    std::array<std::int32_t, 56> state_{};
    int inext_ = 0;
    int inextp_ = 21;
};
