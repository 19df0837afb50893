#pragma once
// Shares and fractions from the server's totals, safe against totals of 0 and against NaN.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ProvinceAnimation::CombatMath {

inline float Clamp01(float value) {
    if (std::isnan(value)) {
        return 0.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

// The share of an army that `amount` units are; 0 when the army's total is 0 or less.
inline float Share(std::int32_t amount, std::int32_t total) {
    if (total <= 0) {
        return 0.0f;
    }
    return static_cast<float>(amount) / static_cast<float>(total);
}

// The fraction of the way covered with `leftMs` to go at `speed` over `fullDistance`; a way of length 0
// (or a speed that is no number) counts as covered.
inline float FractionCovered(float speed, std::int64_t leftMs, float fullDistance) {
    if (!(fullDistance > 0.0f) || std::isnan(speed)) {
        return 1.0f;
    }
    return Clamp01(1.0f - speed * static_cast<float>(leftMs) / fullDistance);
}

}  // namespace ProvinceAnimation::CombatMath
