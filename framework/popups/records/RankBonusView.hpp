#pragma once
// A rank with the bonuses it gives, one row of the ranking window's bonus panel.
#include "core/records/SimpleRankView.hpp"
#include "core/state/Entry.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Rank {

struct RankBonusView : SimpleRankView {
    // key: the bonus name, value: its value
    std::vector<Entry<std::string, std::string>> bonus;
};
BOOST_DESCRIBE_STRUCT(RankBonusView, (SimpleRankView), (bonus))

}  // namespace Rank
