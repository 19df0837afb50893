#pragma once
// Popup record of kind SCIENCE_UPGRADE: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Science {

struct ScienceUpgradePopupView : PopupView {
    ScienceUpgradePopupView() : PopupView(POPUP_TYPE::SCIENCE_UPGRADE) {}
};
BOOST_DESCRIBE_STRUCT(ScienceUpgradePopupView, (PopupView), ())

}  // namespace Science
