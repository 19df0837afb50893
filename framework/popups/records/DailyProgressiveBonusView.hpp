#pragma once
// The daily progressive bonus window's record (BONUS GET_DAILY_BONUS_INFO): one reward per card of the
// window and the time to the next bonus.
#include "framework/popups/PopupView.hpp"
#include "framework/popups/records/BonusStuffView.hpp"

#include <cstdint>
#include <vector>

namespace Bonus {

struct DailyProgressiveBonusView : PopupView {
    // As many as the window has cards; a value of 0 or less marks a collected card.
    std::vector<BonusStuffView> rewards;
    // ms to the next bonus
    std::int64_t nextBonusTimeLeft = 0;

    DailyProgressiveBonusView() : PopupView(POPUP_TYPE::BONUS) {}
};
BOOST_DESCRIBE_STRUCT(DailyProgressiveBonusView, (PopupView), (rewards, nextBonusTimeLeft))

}  // namespace Bonus
