#pragma once
// A building the player must build or upgrade first.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct RequieredBuildingView {
    std::int32_t buildId = 0;
    // The cell to open when the player follows the requirement.
    std::int32_t cell = 0;
    std::string url;
    // Required level.
    std::int32_t level = 0;
    std::string name;
    // Carried on the wire; nothing shows it.
    std::string action;
};
BOOST_DESCRIBE_STRUCT(RequieredBuildingView, (), (buildId, cell, url, level, name, action))
