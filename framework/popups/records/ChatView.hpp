#pragma once
// Popup record of kind CHAT, built on the client by the HUD: its preset priority and template come from the
// popup type table. The window reads neither of its fields; the lines come from the data store's caches.
#include "core/records/ChatItemPreview.hpp"
#include "core/records/ChatTab.hpp"
#include "framework/popups/PopupView.hpp"

#include <vector>

struct ChatView : PopupView {
    ChatView() : PopupView(POPUP_TYPE::CHAT) {}

    Chat::CHAT_TAB tab = Chat::CHAT_TAB::NONE;
    std::vector<Chat::ChatItemPreview> messages;
};
BOOST_DESCRIBE_STRUCT(ChatView, (PopupView), (tab, messages))
