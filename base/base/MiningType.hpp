/*
 * Tells ore from wood, with -1 for an unknown type.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace Base {

enum class MINING_TYPE {
    UNKNOWN = -1,
    ORE = 0,
    WOOD = 1,
};
BOOST_DESCRIBE_ENUM(MINING_TYPE, UNKNOWN, ORE, WOOD)

}  // namespace Base
