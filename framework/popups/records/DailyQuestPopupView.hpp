#pragma once
// Popup record of kind DAILY_QUEST: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Quest {

struct DailyQuestPopupView : PopupView {
    DailyQuestPopupView() : PopupView(POPUP_TYPE::DAILY_QUEST) {}
};
BOOST_DESCRIBE_STRUCT(DailyQuestPopupView, (PopupView), ())

}  // namespace Quest
