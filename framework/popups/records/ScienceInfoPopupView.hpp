#pragma once
// Popup record of kind SCIENCE: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Science {

struct ScienceInfoPopupView : PopupView {
    ScienceInfoPopupView() : PopupView(POPUP_TYPE::SCIENCE) {}
};
BOOST_DESCRIBE_STRUCT(ScienceInfoPopupView, (PopupView), ())

}  // namespace Science
