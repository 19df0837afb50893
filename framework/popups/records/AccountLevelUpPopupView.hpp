#pragma once
// Popup record of kind LEVELUP: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Account {

struct AccountLevelUpPopupView : PopupView {
    AccountLevelUpPopupView() : PopupView(POPUP_TYPE::LEVELUP) {}
};
BOOST_DESCRIBE_STRUCT(AccountLevelUpPopupView, (PopupView), ())

}  // namespace Account
