#pragma once
// USER NOTIFICATIONS_INFO: the badge count of each kind the server reports; a kind may be missing.
// Wire form: {"notifications":[{"key":0,"value":3},{"key":4,"value":1}]}.
#include "core/state/Entry.hpp"
#include "framework/notifications/NotificationType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

struct UINotificationView {
    // Empty when the server sent no list at all, which is not the same as a list without kinds.
    std::optional<std::vector<Entry<NOTIFICATION_TYPE, std::int32_t>>> notifications;
};
BOOST_DESCRIBE_STRUCT(UINotificationView, (), (notifications))
