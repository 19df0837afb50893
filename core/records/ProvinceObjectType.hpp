#pragma once
#include <boost/describe/enum.hpp>

enum class PROVINCE_OBJECT_TYPE {
    ERROR = 0,  // no valid kind
    CASTLE = 1,
    FARM = 2,
    STRIKE = 3,  // a neutral target
    ENVIRONMENT = 4,
    ARMY = 5,
    SCOUT = 6,
};
BOOST_DESCRIBE_ENUM(PROVINCE_OBJECT_TYPE, ERROR, CASTLE, FARM, STRIKE, ENVIRONMENT, ARMY, SCOUT)
