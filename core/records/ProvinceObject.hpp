#pragma once
// A map object's id and position; alone, the start, target and battle position of marches and battles.
#include "core/records/Point.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>

struct ProvinceObject {
    // In map pixels, measured in the map container.
    Point position;
    // As a start, target or battle position, an id below 0 means that position is used.
    std::int64_t id = 0;
};
BOOST_DESCRIBE_STRUCT(ProvinceObject, (), (position, id))
