/*
 * Produces repeatable numbers from a seed: the constructor fills slots 1 to 55 of state_, Sample
 * steps two indexes through them and overwrites one slot, and Next scales the sample to a range.
 * Each sample changes the later ones, so the order of calls matters.
 */
#include "world/province/ProvinceRandom.hpp"

namespace {

// 32-bit subtraction that wraps instead of overflowing (161803398 - INT32_MIN would).
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Positive(std::int32_t value) {
    return value < 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                                 static_cast<std::uint32_t>(ProvinceRandom::MBIG))
                     : value;
}

}  // namespace

ProvinceRandom::ProvinceRandom(std::int32_t seed) {
    std::int32_t mj = WrapSub(MSEED, seed);
    state_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each slot from 1 to 54 once: 21,
        // 42, 8 and so on.
        const int ii = (21 * i) % 55;
        state_[ii] = mk;
        mk = Positive(WrapSub(mj, mk));
        mj = state_[ii];
    }
    for (int k = 0; k < 4; ++k) {
        for (int i = 1; i < 56; ++i) {
            state_[i] = Positive(WrapSub(state_[i], state_[1 + (i + 30) % 55]));
        }
    }
}

std::int32_t ProvinceRandom::Sample() {
    if (++inext_ >= 56) {
        inext_ = 1;
    }
    if (++inextp_ >= 56) {
        inextp_ = 1;
    }
    std::int32_t r = WrapSub(state_[inext_], state_[inextp_]);
    // MBIG itself would scale to 1 and let Next return max.
    if (r == MBIG) {
        --r;
    }
    r = Positive(r);
    state_[inext_] = r;
    return r;
}

std::int32_t ProvinceRandom::Next(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    const double scaled = Sample() * (1.0 / MBIG) * static_cast<double>(range);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(scaled));
}
