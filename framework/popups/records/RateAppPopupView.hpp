#pragma once
// Popup record of kind RATE_APP: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace RateApp {

struct RateAppPopupView : PopupView {
    RateAppPopupView() : PopupView(POPUP_TYPE::RATE_APP) {}
};
BOOST_DESCRIBE_STRUCT(RateAppPopupView, (PopupView), ())

}  // namespace RateApp
