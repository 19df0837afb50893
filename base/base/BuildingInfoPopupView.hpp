#pragma once
// The building info popup (BUILDING_INFO).
#include "base/base/BuildingInfoView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct BuildingInfoPopupView : PopupView {
    std::int32_t buildId = 0;
    std::int32_t cellId = 0;
    std::string header;
    std::string description;
    // Asset address of the building picture; empty: no picture.
    std::string url;
    std::int32_t level = 0;
    std::vector<BuildingInfoView> infoData;

    BuildingInfoPopupView() : PopupView(POPUP_TYPE::BUILDING) {}
};
BOOST_DESCRIBE_STRUCT(BuildingInfoPopupView, (PopupView),
                      (buildId, cellId, header, description, url, level, infoData))
