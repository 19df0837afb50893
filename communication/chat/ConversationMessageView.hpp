#pragma once
// One message of a conversation between the player and another player.
#include <boost/describe/class.hpp>

#include <string>

namespace MailAndReports {

struct ConversationMessageView {
    // The server's id in text form; messages are told apart by comparing it as text.
    std::string messageId;
    std::string message;
    std::string date;
    bool isMyMessage = false;
};
BOOST_DESCRIBE_STRUCT(ConversationMessageView, (), (messageId, message, date, isMyMessage))

}  // namespace MailAndReports
