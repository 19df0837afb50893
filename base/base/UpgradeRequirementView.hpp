#pragma once
// What an upgrade costs and needs.
#include "core/records/RequieredBuildingView.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct UpgradeRequirementView {
    // The price.
    StuffKitView stuff;
    // Buildings that must be built first.
    std::vector<RequieredBuildingView> requieredBuildings;
    // Construction time, ms.
    std::int64_t time = 0;
    // Absent when instant building is not offered.
    std::optional<StuffView> instantPrice;
};
BOOST_DESCRIBE_STRUCT(UpgradeRequirementView, (), (stuff, requieredBuildings, time, instantPrice))
