#pragma once
#include <boost/describe/enum.hpp>

namespace Army {

enum class ARMY_TYPE {
    OFFENCE = 0,  // the attack army
    DEFENCE = 1,
};
BOOST_DESCRIBE_ENUM(ARMY_TYPE, OFFENCE, DEFENCE)

}  // namespace Army
