#pragma once
// Popup record of kind USER_PROFILE: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Profile {

struct UserProfileView : PopupView {
    UserProfileView() : PopupView(POPUP_TYPE::USER_PROFILE) {}
};
BOOST_DESCRIBE_STRUCT(UserProfileView, (PopupView), ())

}  // namespace Profile
