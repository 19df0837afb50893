#pragma once
// The hero info window (GET_SINGLE_HERO).
#include "base/hero/HeroFeatureType.hpp"
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroInfoCritView.hpp"
#include "base/hero/HeroView.hpp"
#include "core/records/RequieredBuildingView.hpp"
#include "core/records/StuffKitView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Hero {

struct HeroInfoPopupView : PopupView {
    std::optional<HeroView> heroView;
    // Price of the next level; none at the last level.
    std::optional<StuffKitView> levelUpRequierments;
    // A building to build first; none when there is none.
    std::optional<RequieredBuildingView> buildingRequierment;
    std::optional<HeroInfoCritView> critInfo;
    // In display order; empty (or absent): the tab cannot be shown.
    std::vector<HeroFeaturesView> talentsView;
    std::vector<HeroFeaturesView> equipView;
    // Played once on show.
    HERO_ANIMATION animation = HERO_ANIMATION::NONE;
    // 0 hero, 1 talents, 2 equipment.
    std::int32_t openTabId = 0;
    // Set by the client once the view has been shown.
    bool oldView = false;

    HeroInfoPopupView() : PopupView(POPUP_TYPE::HERO_INFO) {}
};
BOOST_DESCRIBE_STRUCT(HeroInfoPopupView, (PopupView),
                      (heroView, levelUpRequierments, buildingRequierment, critInfo, talentsView, equipView,
                       animation, openTabId, oldView))

}  // namespace Hero
