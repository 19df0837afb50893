#pragma once
// Popup record of kind SUBSCRIPTION: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct SubscribePopupView : PopupView {
    SubscribePopupView() : PopupView(POPUP_TYPE::SUBSCRIPTION) {}
};
BOOST_DESCRIBE_STRUCT(SubscribePopupView, (PopupView), ())
