#pragma once
// Popup record of kind WAIT_CONNECTION: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct ConnectionLostView : PopupView {
    ConnectionLostView() : PopupView(POPUP_TYPE::WAIT_CONNECTION) {}
};
BOOST_DESCRIBE_STRUCT(ConnectionLostView, (PopupView), ())
