// The seeded generator of the map's position shift must match the subtractive generator sample for sample:
// a shift that differs by one pixel moves objects on every device that draws the same province.
#include "world/province/ProvinceRandom.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Samples {
    std::int32_t seed;
    std::array<std::int32_t, 3> first;
};

// Worked out from the algorithm in exact 32-bit arithmetic; seed 2147483647 makes 161803398 - seed and the
// state's differences leave the 32-bit range on the way.
constexpr Samples SAMPLES[] = {
    {1, {534011718, 237820880, 1002897798}},
    {2147483647, {1559595546, 1755192844, 1649316172}},
};

TEST(ProvinceRandomTest, SeedsGiveTheirKnownSamples) {
    for (const auto& c : SAMPLES) {
        ProvinceRandom random(c.seed);
        for (const auto expected : c.first) {
            EXPECT_EQ(random.Sample(), expected) << "seed " << c.seed;
        }
    }
}

TEST(ProvinceRandomTest, NextStaysBelowItsUpperBoundAndAnEmptyRangeGivesItsMinimum) {
    ProvinceRandom random(24);
    for (int i = 0; i < 2000; ++i) {
        const auto value = random.Next(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 1);
    }
    EXPECT_EQ(random.Next(0, 0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
}

}  // namespace
