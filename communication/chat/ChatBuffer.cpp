/*
 * Ties the chat's server commands to the shared buffer machinery. The constructor registers the
 * commands that can arrive and the payload each one carries, while the static methods send
 * requests under the same family without touching any state of the object. UPDATE_CHAT, MUTE_USER
 * and GET_CONVERSATION serve in both directions, so one id names the request and the incoming
 * command.
 */
#include "communication/chat/ChatBuffer.hpp"

#include "communication/chat/SingleConversationView.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/records/ChatCommand.hpp"
#include "core/records/UpdateChatView.hpp"

ChatBuffer::ChatBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddCommand<Chat::UpdateChatView>(*this, CHAT_COMMAND::UPDATE_CHAT);
    // The payload kind has to match the listeners: ChatPopupScript listens for MUTE_USER with a
    // 64-bit id and for UPDATE_CHAT with a shared UpdateChatView.
    BufferExtension::AddLongCommand(*this, CHAT_COMMAND::MUTE_USER);
    BufferExtension::AddIntCommand(*this, CHAT_COMMAND::NEW_CONVERSATIONS_COUNT);
    BufferExtension::AddCommand<MailAndReports::SingleConversationView>(*this, CHAT_COMMAND::GET_CONVERSATION);
    BufferExtension::AddCommand<MailAndReports::SingleConversationView>(*this,
                                                                        CHAT_COMMAND::UPDATE_CONVERSATION);
}

void ChatBuffer::UpdateChat() {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::UPDATE_CHAT);
}

void ChatBuffer::Mute(std::int64_t userId) {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::MUTE_USER, userId);
}

void ChatBuffer::Complaint(const Chat::ChatItemPreview& preview) {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::COMPLAINT, preview);
}

void ChatBuffer::SendMessage(Chat::CHAT_TAB tab, const std::string& message) {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::SEND_MESSAGE, tab, message);
}

void ChatBuffer::GetConversation(std::int64_t conversationId, std::int32_t from, std::int32_t to) {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::GET_CONVERSATION, conversationId, from, to);
}

void ChatBuffer::SendConversationMessage(std::int64_t toUserId, const std::string& message) {
    BufferExtension::Send(FAMILY, CHAT_COMMAND::SEND_CONVERSATION_MESSAGE, toUserId, message);
}
