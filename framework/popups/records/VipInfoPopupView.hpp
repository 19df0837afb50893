#pragma once
// Popup record of kind VIP: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace VIP {

struct VipInfoPopupView : PopupView {
    VipInfoPopupView() : PopupView(POPUP_TYPE::VIP) {}
};
BOOST_DESCRIBE_STRUCT(VipInfoPopupView, (PopupView), ())

}  // namespace VIP
