#pragma once
// The shop's tabs; shared: the base's counters and the army window open the shop on a tab.
#include <boost/describe/enum.hpp>

namespace Shop {

enum class SHOP_TAB {
    UNKNOWN = -1,
    SPECIAL_OFFER = 0,
    GOLD = 1,
    RESOURCES = 2,
    SUBSCRIBE = 3,
    ITEMS = 4,
};
BOOST_DESCRIBE_ENUM(SHOP_TAB, UNKNOWN, SPECIAL_OFFER, GOLD, RESOURCES, SUBSCRIBE, ITEMS)

}  // namespace Shop
