#pragma once
// The weekly bonus window's record (BONUS GET_WEEKLY_BONUS_INFO): six day cards, then the main reward.
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/BonusStuffView.hpp"

#include <vector>

namespace Bonus {

struct WeeklyBonusPopupView : PopupView {
    // Seven entries: the day cards, the main reward last.
    std::vector<BonusStuffView> stuff;

    WeeklyBonusPopupView() : PopupView(POPUP_TYPE::WEEKLY_BONUS) {}
};
BOOST_DESCRIBE_STRUCT(WeeklyBonusPopupView, (PopupView), (stuff))

}  // namespace Bonus
