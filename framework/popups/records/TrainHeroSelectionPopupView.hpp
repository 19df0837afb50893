#pragma once
// Popup record of kind HERO_TRAINT_SELECTION: its preset priority and template come from the popup type
// table. The window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Hero {

struct TrainHeroSelectionPopupView : PopupView {
    TrainHeroSelectionPopupView() : PopupView(POPUP_TYPE::HERO_TRAINT_SELECTION) {}
};
BOOST_DESCRIBE_STRUCT(TrainHeroSelectionPopupView, (PopupView), ())

}  // namespace Hero
