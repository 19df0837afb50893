#pragma once
// Kinds of hero features, and the animations a hero info view asks to play once.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Hero {

enum class HERO_FEAUTURE_TYPE : std::int32_t { TALENT = 0, EQUIPMENT = 1 };
BOOST_DESCRIBE_ENUM(HERO_FEAUTURE_TYPE, TALENT, EQUIPMENT)

enum class HERO_ANIMATION : std::int32_t { NONE = 0, FEATURE_SUCCESS = 1, FEATURE_FAIL = 2, LEVEL_UP = 3 };
BOOST_DESCRIBE_ENUM(HERO_ANIMATION, NONE, FEATURE_SUCCESS, FEATURE_FAIL, LEVEL_UP)

}  // namespace Hero
