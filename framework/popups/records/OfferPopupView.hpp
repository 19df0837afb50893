#pragma once
// Popup record of kind OFFER: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct OfferPopupView : PopupView {
    OfferPopupView() : PopupView(POPUP_TYPE::OFFER) {}
};
BOOST_DESCRIBE_STRUCT(OfferPopupView, (PopupView), ())
