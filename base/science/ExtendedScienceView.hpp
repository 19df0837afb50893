#pragma once
// One science in detail: its bonus, prices and research times (also RESEARCH's reply).
#include "base/science/SimpleScienceView.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Science {

struct ExtendedScienceView : SimpleScienceView {
    std::string scienceBuffDescription;
    // The bonus now and at the next level; may be empty.
    std::string currentScienceBuffValue;
    std::string nextLevelScienceBuffValue;
    StuffKitView researchPrice;
    // The price to research, or finish the running research, at once.
    std::optional<StuffView> instantResearchPrice;
    // Left of a running research; 0 or less: not running.
    std::int64_t remainTime = 0;
    // A research of the next level takes this long.
    std::int64_t fullTime = 0;
};
BOOST_DESCRIBE_STRUCT(ExtendedScienceView, (SimpleScienceView),
                      (scienceBuffDescription, currentScienceBuffValue, nextLevelScienceBuffValue,
                       researchPrice, instantResearchPrice, remainTime, fullTime))

}  // namespace Science
