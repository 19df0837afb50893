#pragma once
// Popup record of kind WEEKLY_BONUS: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Bonus {

struct WeeklyBonusPopupView : PopupView {
    WeeklyBonusPopupView() : PopupView(POPUP_TYPE::WEEKLY_BONUS) {}
};
BOOST_DESCRIBE_STRUCT(WeeklyBonusPopupView, (PopupView), ())

}  // namespace Bonus
