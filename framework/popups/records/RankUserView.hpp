#pragma once
// One row of the ranking list.
#include "core/records/SimpleUserView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Rank {

struct RankUserView : SimpleUserView {
    std::int32_t place = 0;
    std::int32_t accountLevel = 0;
    std::int64_t stolenStuffAmount = 0;
    std::string backgroundUrl;
    std::string placeIconUrl;
    // The rank the reward needs.
    std::string requieredRankUrl;
    StuffView reward;
};
BOOST_DESCRIBE_STRUCT(RankUserView, (SimpleUserView),
                      (place, accountLevel, stolenStuffAmount, backgroundUrl, placeIconUrl, requieredRankUrl,
                       reward))

}  // namespace Rank
