#pragma once
// The hero choice for an academy cell (GET_TRAIN_SELECION_INFO).
#include "base/hero/TrainHeroSelectionItemView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Hero {

struct TrainHeroSelectionPopupView : PopupView {
    std::vector<TrainHeroSelectionItemView> heroes;
    // The cell to fill.
    std::int32_t cellId = 0;

    TrainHeroSelectionPopupView() : PopupView(POPUP_TYPE::HERO_TRAINT_SELECTION) {}
};
BOOST_DESCRIBE_STRUCT(TrainHeroSelectionPopupView, (PopupView), (heroes, cellId))

}  // namespace Hero
