#pragma once
// A chat update: the reply to UPDATE_CHAT and the push of every new line, with the rooms' player counts.
#include "core/records/ChatItemPreview.hpp"
#include "core/records/ChatTab.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Chat {

struct UpdateChatView {
    std::int32_t globalChatUsersAmount = 0;
    std::int32_t provChatUsersAmount = 0;
    // The player may write in the province room.
    bool provinceChatAvailable = false;
    // The room the lines belong to.
    CHAT_TAB chatTab = CHAT_TAB::NONE;
    // In display order, the newest last.
    std::vector<ChatItemPreview> messages;
};
BOOST_DESCRIBE_STRUCT(UpdateChatView, (),
                      (globalChatUsersAmount, provChatUsersAmount, provinceChatAvailable, chatTab, messages))

}  // namespace Chat
