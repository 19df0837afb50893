#pragma once
// One talent or equipment item of a hero.
#include "base/hero/HeroFeatureType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Hero {

struct HeroFeaturesView {
    HERO_FEAUTURE_TYPE featureTypeId = HERO_FEAUTURE_TYPE::TALENT;
    std::int64_t heroId = 0;
    // Id within the hero.
    std::int32_t featureItemId = 0;
    // Asset addresses of the frame, the kind icon and the main picture.
    std::string backgroundUrl;
    std::string typeUrl;
    std::string mainUrl;
    // Current and highest level.
    std::int32_t currentValue = 0;
    std::int32_t maxValue = 0;
    // Quality, 0 to 5.
    std::int32_t starsAmount = 0;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(HeroFeaturesView, (),
                      (featureTypeId, heroId, featureItemId, backgroundUrl, typeUrl, mainUrl, currentValue,
                       maxValue, starsAmount, name))

}  // namespace Hero
