#pragma once
// The world map (GET_WORLD): the chain of provinces.
#include "world/world/WorldProvinceView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace World {

struct WorldView {
    // Chain index of the province held before a level-up resettlement.
    std::int32_t previousProvinceIndex = 0;
    std::int32_t currentTownHallLevel = 0;
    bool reSettleFromPortal = false;
    bool reSettleFromLevelUp = false;
    // In chain order; the index is the chain index.
    std::vector<WorldProvinceView> provinces;
};
BOOST_DESCRIBE_STRUCT(WorldView, (),
                      (previousProvinceIndex, currentTownHallLevel, reSettleFromPortal, reSettleFromLevelUp,
                       provinces))

}  // namespace World
