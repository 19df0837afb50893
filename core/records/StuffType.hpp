#pragma once
// Kinds of countable things the player owns, pays or receives.
#include <boost/describe/enum.hpp>

enum class STUFF_TYPE {
    RESOURCES = 0,  // subType names the resource ("ORE", "WOOD")
    GOLD = 1,
    VIP_POINT = 2,
    TALENT_BOOKS = 3,
    ENCHANT_SCROLLS = 4,
    HERO = 5,
    SHIELD = 6,
};
BOOST_DESCRIBE_ENUM(STUFF_TYPE, RESOURCES, GOLD, VIP_POINT, TALENT_BOOKS, ENCHANT_SCROLLS, HERO, SHIELD)
