/*
 * Numbers the resource kinds and describes them, so that enum_to_string can turn a value into its
 * name.
 */
#pragma once
#include <boost/describe/enum.hpp>

enum class RES_TYPE {
    UNKNOWN = -1,
    ORE = 0,
    WOOD = 1,
    GOLD_COINS = 2,
    ACCOUNT_EXP = 3,
    VIP_POINTS = 4,
    TALENT_BOOK = 5,
    ENCHANT_SCROLL = 6,
};
BOOST_DESCRIBE_ENUM(RES_TYPE, UNKNOWN, ORE, WOOD, GOLD_COINS, ACCOUNT_EXP, VIP_POINTS, TALENT_BOOK,
                    ENCHANT_SCROLL)
