#pragma once
// The stateJson of an UPGRADE cell.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct BuildAnimationView {
    // The building being built.
    std::int32_t buildingId = 0;
    // Asset address of the building's picture once finished.
    std::string nextUrl;
    // The construction effects sit higher.
    bool isWallAnimation = false;
};
BOOST_DESCRIBE_STRUCT(BuildAnimationView, (), (buildingId, nextUrl, isWallAnimation))
