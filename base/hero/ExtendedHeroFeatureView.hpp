#pragma once
// One talent or equipment item in detail (GET_FEATURE_INFO).
#include "base/hero/HeroFeatureExchangeView.hpp"
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroStatView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Hero {

struct ExtendedHeroFeatureView : HeroFeaturesView {
    // `deltaValue` is the change the next level brings.
    std::vector<HeroStatView> statsView;
    // Price of the next level (`value` needed, `max` owned); none when there is none.
    std::optional<StuffView> requieredStuff;
    float successPercents = 0.0F;
    // Blocks the upgrade; empty when nothing does.
    std::string requirements;
    // Present when the item can be rolled for a new one.
    std::optional<HeroFeatureExchangeView> exchangeView;
};
BOOST_DESCRIBE_STRUCT(ExtendedHeroFeatureView, (HeroFeaturesView),
                      (statsView, requieredStuff, successPercents, requirements, exchangeView))

}  // namespace Hero
