#pragma once
// Popup record of kind BONUS: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Bonus {

struct DailyProgressiveBonusView : PopupView {
    DailyProgressiveBonusView() : PopupView(POPUP_TYPE::BONUS) {}
};
BOOST_DESCRIBE_STRUCT(DailyProgressiveBonusView, (PopupView), ())

}  // namespace Bonus
