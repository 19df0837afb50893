#pragma once
// An integer point: map positions and offsets in map pixels, the province size in grid points.
#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    Point() = default;
    Point(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    bool operator==(const Point&) const = default;

    // x * -1521134295 + y + 1809320515, wrapping in 32 bits (computed unsigned: no overflow).
    std::int32_t GetHashCode() const {
        const std::uint32_t hash = static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(-1521134295) +
                                   static_cast<std::uint32_t>(y) + 1809320515u;
        return static_cast<std::int32_t>(hash);
    }

    // "X: 3, Y: -4".
    std::string ToString() const { return "X: " + std::to_string(x) + ", Y: " + std::to_string(y); }
};
BOOST_DESCRIBE_STRUCT(Point, (), (x, y))

template <>
struct std::hash<Point> {
    std::size_t operator()(const Point& point) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(point.GetHashCode()));
    }
};
