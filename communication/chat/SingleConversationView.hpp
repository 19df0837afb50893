#pragma once
// One conversation: the reply to GET_CONVERSATION, and the UPDATE_CONVERSATION push with its new messages.
#include "communication/chat/ConversationMessageView.hpp"
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace MailAndReports {

struct SingleConversationView {
    // The other player; none when the server lost the account.
    std::optional<SimpleUserView> user;
    // In display order, the newest last; none when the reply carries no list at all.
    std::optional<std::vector<ConversationMessageView>> conversation;
    std::int64_t conversationId = 0;
    bool isUserInFriends = false;
};
BOOST_DESCRIBE_STRUCT(SingleConversationView, (), (user, conversation, conversationId, isUserInFriends))

}  // namespace MailAndReports
