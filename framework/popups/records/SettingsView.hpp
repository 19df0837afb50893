#pragma once
// Popup record of kind SETTINGS: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Settings {

struct SettingsView : PopupView {
    SettingsView() : PopupView(POPUP_TYPE::SETTINGS) {}
};
BOOST_DESCRIBE_STRUCT(SettingsView, (PopupView), ())

}  // namespace Settings
