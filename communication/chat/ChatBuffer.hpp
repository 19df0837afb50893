/*
 * Requests are static, so callers send them without holding a buffer object, while constructing
 * one is what registers the incoming commands. The requests return nothing, so a caller learns of
 * an outcome only through commands that arrive later.
 */
#pragma once
// The CHAT family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/ChatItemPreview.hpp"
#include "core/records/ChatTab.hpp"

#include <cstdint>
#include <string>

class ChatBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::CHAT;

    ChatBuffer();

    static void UpdateChat();
    static void Mute(std::int64_t userId);
    static void Complaint(const Chat::ChatItemPreview& preview);
    static void SendMessage(Chat::CHAT_TAB tab, const std::string& message);
    static void GetConversation(std::int64_t conversationId, std::int32_t from, std::int32_t to);
    static void SendConversationMessage(std::int64_t toUserId, const std::string& message);
};
