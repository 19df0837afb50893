#pragma once
// One card of the daily and weekly bonus windows: a stuff with its collect state.
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Bonus {

struct BonusStuffView : StuffView {
    // Collectable now.
    bool canGetReward = false;
    // Sent back to collect the card.
    std::int32_t id = 0;
    std::string backgroundUrl;
};
BOOST_DESCRIBE_STRUCT(BonusStuffView, (StuffView), (canGetReward, id, backgroundUrl))

}  // namespace Bonus
