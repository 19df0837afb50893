#pragma once
// Popup record of kind BIND_SOCIAL_OFFER: its preset priority and template come from the popup type table.
// The window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct BindSocialOfferView : PopupView {
    BindSocialOfferView() : PopupView(POPUP_TYPE::BIND_SOCIAL_OFFER) {}
};
BOOST_DESCRIBE_STRUCT(BindSocialOfferView, (PopupView), ())
