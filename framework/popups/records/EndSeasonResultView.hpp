#pragma once
// The player's result of the season that just ended.
#include "core/records/SimpleRankView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace Rank {

struct EndSeasonResultView : SimpleRankView {
    std::int32_t place = 0;
    std::optional<StuffView> reward;
};
BOOST_DESCRIBE_STRUCT(EndSeasonResultView, (SimpleRankView), (place, reward))

}  // namespace Rank
