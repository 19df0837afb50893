#pragma once
// Popup record of kind TRAINING_BOOST: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Army {

struct TrainingBoostView : PopupView {
    TrainingBoostView() : PopupView(POPUP_TYPE::TRAINING_BOOST) {}
};
BOOST_DESCRIBE_STRUCT(TrainingBoostView, (PopupView), ())

}  // namespace Army
