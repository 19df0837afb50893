#pragma once
// The HUD ranking button's state, carried inside the HUD data (UserUIView).
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Rank {

struct RankUIButtonView {
    bool enableButton = false;
    std::string rankPlaceText;
    // ms until the season ends
    std::int64_t timeLeft = 0;
};
BOOST_DESCRIBE_STRUCT(RankUIButtonView, (), (enableButton, rankPlaceText, timeLeft))

}  // namespace Rank
