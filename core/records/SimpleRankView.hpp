#pragma once
// A rank's name and icon: the ranking window and the profile show it.
#include <boost/describe/class.hpp>

#include <string>

namespace Rank {

struct SimpleRankView {
    std::string rankName;
    // Asset address of the rank's icon.
    std::string rankIconUrl;
};
BOOST_DESCRIBE_STRUCT(SimpleRankView, (), (rankName, rankIconUrl))

}  // namespace Rank
