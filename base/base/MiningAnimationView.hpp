#pragma once
// The stateJson of a MINING cell.
#include "base/base/MiningType.hpp"

#include <boost/describe/class.hpp>

namespace Base {

struct MiningAnimationView {
    MINING_TYPE type = MINING_TYPE::UNKNOWN;
    // Something is ready to collect.
    bool canCollect = false;
    // The storage is full.
    bool full = false;
};
BOOST_DESCRIBE_STRUCT(MiningAnimationView, (), (type, canCollect, full))

}  // namespace Base
