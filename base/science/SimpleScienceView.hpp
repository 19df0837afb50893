#pragma once
// One science as a tile of the science list.
#include "base/science/ScienceCommand.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Science {

struct SimpleScienceView {
    SCIENCE_TYPE scienceType = SCIENCE_TYPE::UNKNOWN;
    std::int32_t scienceId = 0;
    std::string scienceName;
    std::int32_t currentLevel = 0;
    std::int32_t maxLevel = 0;
    // Asset addresses of the tile background and the icon.
    std::string backgroundUrl;
    std::string url;
    // What blocks the research, ready-made; empty when nothing does.
    std::string requirements;
};
BOOST_DESCRIBE_STRUCT(SimpleScienceView, (),
                      (scienceType, scienceId, scienceName, currentLevel, maxLevel, backgroundUrl, url,
                       requirements))

}  // namespace Science
