#pragma once
// Popup record of kind PAID_QUEST: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Quest {

struct PaidQuestPopupView : PopupView {
    PaidQuestPopupView() : PopupView(POPUP_TYPE::PAID_QUEST) {}
};
BOOST_DESCRIBE_STRUCT(PaidQuestPopupView, (PopupView), ())

}  // namespace Quest
