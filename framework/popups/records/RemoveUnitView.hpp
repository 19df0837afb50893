#pragma once
// Popup record of kind REMOVE_UNIT: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Army {

struct RemoveUnitView : PopupView {
    RemoveUnitView() : PopupView(POPUP_TYPE::REMOVE_UNIT) {}
};
BOOST_DESCRIBE_STRUCT(RemoveUnitView, (PopupView), ())

}  // namespace Army
