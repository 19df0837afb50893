#pragma once
// Popup record of kind CHAT: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

struct ChatView : PopupView {
    ChatView() : PopupView(POPUP_TYPE::CHAT) {}
};
BOOST_DESCRIBE_STRUCT(ChatView, (PopupView), ())
