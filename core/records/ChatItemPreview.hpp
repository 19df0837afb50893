#pragma once
// One line of a chat room as the client shows it and keeps it in the data store's caches.
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Chat {

struct ChatItemPreview {
    std::int64_t messageId = 0;
    std::string message;
    std::string date;
    // None for lines without an author, such as the caches' placeholder.
    std::optional<SimpleUserView> userView;
    std::string backgroundUrl;
    bool isMyMessage = false;
};
BOOST_DESCRIBE_STRUCT(ChatItemPreview, (), (messageId, message, date, userView, backgroundUrl, isMyMessage))

}  // namespace Chat
