#pragma once
// Popup record of kind HERO_TRAIN: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Hero {

struct TrainHeroPopupView : PopupView {
    TrainHeroPopupView() : PopupView(POPUP_TYPE::HERO_TRAIN) {}
};
BOOST_DESCRIBE_STRUCT(TrainHeroPopupView, (PopupView), ())

}  // namespace Hero
