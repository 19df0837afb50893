#pragma once
// Popup record of kind HEROES_LIST: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Hero {

struct HeroesListPopupView : PopupView {
    HeroesListPopupView() : PopupView(POPUP_TYPE::HEROES_LIST) {}
};
BOOST_DESCRIBE_STRUCT(HeroesListPopupView, (PopupView), ())

}  // namespace Hero
