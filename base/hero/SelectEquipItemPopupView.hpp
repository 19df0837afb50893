#pragma once
// The equipment roll's result (ROLL_EQUIP): keep the current item or take the new one.
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroStatView.hpp"
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace Hero {

struct SelectEquipItemPopupView : PopupView {
    HeroFeaturesView currentEquipItem;
    HeroFeaturesView newEquipItem;
    std::vector<HeroStatView> currentStats;
    std::vector<HeroStatView> newStats;
    // What keeping the current item gives.
    std::optional<StuffView> compensation;
    // Ask for a fresh hero info window after the choice.
    bool needUpdateHero = false;

    SelectEquipItemPopupView() : PopupView(POPUP_TYPE::EQUIP_ITEM) {}
};
BOOST_DESCRIBE_STRUCT(SelectEquipItemPopupView, (PopupView),
                      (currentEquipItem, newEquipItem, currentStats, newStats, compensation, needUpdateHero))

}  // namespace Hero
