#pragma once
#include <boost/describe/enum.hpp>

namespace UI {

// The HUD event buttons.
enum class EVENT_TYPE {
    UNKNOWN = -1,
    PROGRESSIVE_BONUS = 0,
    WEEKLY_BONUS = 1,
    PAID_QUESTS = 2,
    OFFERS = 3,
};
BOOST_DESCRIBE_ENUM(EVENT_TYPE, UNKNOWN, PROGRESSIVE_BONUS, WEEKLY_BONUS, PAID_QUESTS, OFFERS)

}  // namespace UI
