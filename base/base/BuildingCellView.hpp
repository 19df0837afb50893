#pragma once
// One building cell of the base (BASE, UPDATE_BUILDING_INFO).
#include "base/base/BuildingActionsButtonView.hpp"
#include "base/base/BuildingStateView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BuildingCellView {
    std::int32_t cellId = 0;
    std::int32_t buildId = 0;
    // 0 or less: the radial menu shows no title.
    std::int32_t level = 0;
    // Shown on every radial menu button of the cell.
    std::string description;
    std::string name;
    // Absent: the cell only changes its picture.
    std::optional<BuildingStateView> state;
    // Asset address of the building's picture on the base.
    std::string url;
    // The radial menu buttons, in display order.
    std::vector<BuildingActionsButtonView> buildingActions;
};
BOOST_DESCRIBE_STRUCT(BuildingCellView, (),
                      (cellId, buildId, level, description, name, state, url, buildingActions))
