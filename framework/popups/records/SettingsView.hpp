#pragma once
// The settings window's record (USER SETTINGS): no fields of its own; priority, template and type are preset.
#include "framework/popups/PopupView.hpp"

namespace Settings {

struct SettingsView : PopupView {
    SettingsView() : PopupView(POPUP_TYPE::SETTINGS) {}
};
BOOST_DESCRIBE_STRUCT(SettingsView, (PopupView), ())

}  // namespace Settings
