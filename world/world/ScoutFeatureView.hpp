#pragma once
// The scouting popup (GET_SCOUT_FEATURE_INFO).
#include "core/records/ProvinceObjectView.hpp"
#include "core/records/RequieredBuildingView.hpp"
#include "core/records/StuffKitView.hpp"
#include "framework/popups/PopupView.hpp"
#include "world/world/ProvinceSimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

struct ScoutFeatureView : PopupView {
    // The target.
    ProvinceObjectView objectView;
    // The target's owner; may be absent.
    std::optional<ProvinceSimpleUserView> userView;
    // Present when a building is missing for scouting.
    std::optional<RequieredBuildingView> requieredBuilding;
    // Wood and ore, or the one item that skips the cooldown.
    StuffKitView scoutPrice;
    // ms of the scouting cooldown, and left of it (-1: none runs).
    std::int64_t fullTime = 0;
    std::int64_t remainTime = -1;
    float successPercents = 0.0f;

    ScoutFeatureView() : PopupView(POPUP_TYPE::SCOUT_FEATURE) {}
};
BOOST_DESCRIBE_STRUCT(ScoutFeatureView, (PopupView),
                      (objectView, userView, requieredBuilding, scoutPrice, fullTime, remainTime,
                       successPercents))
