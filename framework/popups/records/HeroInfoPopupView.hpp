#pragma once
// Popup record of kind HERO_INFO: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Hero {

struct HeroInfoPopupView : PopupView {
    HeroInfoPopupView() : PopupView(POPUP_TYPE::HERO_INFO) {}
};
BOOST_DESCRIBE_STRUCT(HeroInfoPopupView, (PopupView), ())

}  // namespace Hero
