/*
 * Carries the data for the province notice, with the constructor choosing which of its two
 * messages is meant. Each constructor passes the same popup type to PopupView.
 */
#pragma once
// The province info popup that the world scene builds itself.
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace World {

struct WorldProvinceInfoView : PopupView {
    bool portalReSettle = false;
    std::string provinceName;
    std::int32_t requiredTownHallLevel = 0;

    WorldProvinceInfoView() : PopupView(POPUP_TYPE::WORLD_PROVINCE_INFO) {}
    // The portal notice shows no level, so -1 fills the field; explicit keeps a bare bool from
    // turning into a view.
    explicit WorldProvinceInfoView(bool portal)
        : PopupView(POPUP_TYPE::WORLD_PROVINCE_INFO), portalReSettle(portal), requiredTownHallLevel(-1) {}
    WorldProvinceInfoView(std::string name, std::int32_t townHallLevel)
        : PopupView(POPUP_TYPE::WORLD_PROVINCE_INFO),
          provinceName(std::move(name)),
          requiredTownHallLevel(townHallLevel) {}
};
BOOST_DESCRIBE_STRUCT(WorldProvinceInfoView, (PopupView),
                      (portalReSettle, provinceName, requiredTownHallLevel))

}  // namespace World
