#pragma once
// A hero's critical-hit skill; chances and powers are percentages.
#include <boost/describe/class.hpp>

#include <cstdint>

namespace Hero {

struct HeroInfoCritView {
    std::int32_t currentLevel = 0;
    std::int32_t maxLevel = 0;
    float currentLevelChance = 0.0F;
    float currentLevelPower = 0.0F;
    float nextLevelChance = 0.0F;
    float nextLevelPower = 0.0F;
};
BOOST_DESCRIBE_STRUCT(HeroInfoCritView, (),
                      (currentLevel, maxLevel, currentLevelChance, currentLevelPower, nextLevelChance,
                       nextLevelPower))

}  // namespace Hero
