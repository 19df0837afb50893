#pragma once
// A cell's state. stateJson nests a record as JSON text: BuildAnimationView for UPGRADE,
// Base::MiningAnimationView for MINING (decode it with JsonHelper::ToObject; none when empty or "null").
#include "base/base/CellState.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct BuildingStateView {
    CELL_STATE currentState = CELL_STATE::UNKNOWN;
    std::int32_t cellId = 0;
    std::string stateJson;
    // Milliseconds left of, and full length of, the running construction.
    std::int64_t timeLeft = 0;
    std::int64_t fullTime = 0;
};
BOOST_DESCRIBE_STRUCT(BuildingStateView, (), (currentState, cellId, stateJson, timeLeft, fullTime))
