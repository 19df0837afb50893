#pragma once
// Popup record of kind SINGLE_ARMY_UNIT: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Army {

struct SingleArmyUnitView : PopupView {
    SingleArmyUnitView() : PopupView(POPUP_TYPE::SINGLE_ARMY_UNIT) {}
};
BOOST_DESCRIBE_STRUCT(SingleArmyUnitView, (PopupView), ())

}  // namespace Army
