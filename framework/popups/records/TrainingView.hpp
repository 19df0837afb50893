#pragma once
// Popup record of kind ARMY: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Army {

struct TrainingView : PopupView {
    TrainingView() : PopupView(POPUP_TYPE::ARMY) {}
};
BOOST_DESCRIBE_STRUCT(TrainingView, (PopupView), ())

}  // namespace Army
