/*
 * Pins down how a map point behaves as a value: its hash and text, its equality, its use as a set
 * key and its JSON form. The expected hashes are literals, so a change of formula shows up even if
 * it is consistent with itself.
 */
#include "core/records/Point.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/net/JsonHelper.hpp"

namespace {

struct HashCase {
    std::int32_t x;
    std::int32_t y;
    std::int32_t hash;
    const char* text;
};

TEST(Point, HashAndTextFollowTheCoordinates) {
    // The rows fit 1809320515 - 1521134295 * x + y, wrapped to 32 bits. For (-1, 0) the sum
    // 3330454810 wraps to -964512486.
    const HashCase cases[] = {
        {0, 0, 1809320515, "X: 0, Y: 0"},
        {1, 0, 288186220, "X: 1, Y: 0"},
        {0, 1, 1809320516, "X: 0, Y: 1"},
        {-1, 0, -964512486, "X: -1, Y: 0"},
        {3, -4, 1540884922, "X: 3, Y: -4"},
        {100000, 7, -1058424342, "X: 100000, Y: 7"},
        {INT32_MIN, INT32_MAX, 1809320514, "X: -2147483648, Y: 2147483647"},
    };
    for (const auto& c : cases) {
        const Point point(c.x, c.y);
        EXPECT_EQ(point.GetHashCode(), c.hash) << c.text;
        EXPECT_EQ(point.ToString(), c.text);
    }
}

TEST(Point, EqualOnlyWithTheSameCoordinates) {
    EXPECT_EQ(Point(3, 4), Point(3, 4));
    EXPECT_NE(Point(3, 4), Point(4, 3));
    EXPECT_NE(Point(3, 4), Point(3, 5));
    EXPECT_EQ(Point(), Point(0, 0));
    // an absent point is never equal to a point, not even to (0, 0)
    EXPECT_NE(std::optional<Point>(), std::optional<Point>(Point()));
    EXPECT_NE(std::optional<Point>(), Point());

    // The repeated (1, 2) collapses, while the swapped (2, 1) stays separate.
    const std::unordered_set<Point> seen{Point(1, 2), Point(1, 2), Point(2, 1)};
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.contains(Point(2, 1)));
}

TEST(Point, TravelsAsItsTwoCoordinates) {
    EXPECT_EQ(JsonHelper::ToJson(Point(-5, 12)), R"({"x":-5,"y":12})");
    // A missing coordinate reads as 0.
    const auto point = JsonHelper::ToObject<Point>(R"({"y":7})");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(*point, Point(0, 7));
}

}  // namespace
