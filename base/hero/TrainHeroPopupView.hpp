#pragma once
// The hero academy (GET_TRAINING_HERO_INFO).
#include "base/hero/TrainHeroCellView.hpp"
#include "core/records/StuffView.hpp"
#include "framework/popups/PopupView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Hero {

struct TrainHeroPopupView : PopupView {
    std::string header;
    // In display order.
    std::vector<TrainHeroCellView> cells;
    // Price of one more cell; none when no cell can be bought.
    std::optional<StuffView> newCellPrice;

    TrainHeroPopupView() : PopupView(POPUP_TYPE::HERO_TRAIN) {}
};
BOOST_DESCRIBE_STRUCT(TrainHeroPopupView, (PopupView), (header, cells, newCellPrice))

}  // namespace Hero
