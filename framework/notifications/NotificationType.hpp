#pragma once
// The kinds of badge counts the server reports in USER NOTIFICATIONS_INFO.
#include <boost/describe/enum.hpp>

enum class NOTIFICATION_TYPE {
    UNKNOWN = -1,
    MAIL = 0,
    REPORTS = 1,
    NEWS = 2,
    SUPPORT = 3,
    DAILY_QUEST = 4,
    WEEKLY_BONUS = 5,
    PROGRESSIVE_BONUS = 6,
};
BOOST_DESCRIBE_ENUM(NOTIFICATION_TYPE, UNKNOWN, MAIL, REPORTS, NEWS, SUPPORT, DAILY_QUEST, WEEKLY_BONUS,
                    PROGRESSIVE_BONUS)
