#pragma once
// The hero who leads an army.
#include "core/records/ArmyType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Army {

struct ArmyHeroView {
    // Negative: the army has no hero.
    std::int32_t heroId = -1;
    // Asset address of the hero picture.
    std::string url;
    // Not shown by the army window.
    std::string name;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
};
BOOST_DESCRIBE_STRUCT(ArmyHeroView, (), (heroId, url, name, armyType))

}  // namespace Army
