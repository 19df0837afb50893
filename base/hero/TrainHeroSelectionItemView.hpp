#pragma once
// One hero offered for an academy cell.
#include "base/hero/HeroInfoCritView.hpp"
#include "core/records/SimpleHeroView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Hero {

struct TrainHeroSelectionItemView {
    SimpleHeroView heroView;
    HeroInfoCritView critInfo;
    // How long the training would take.
    std::int64_t trainFullTime = 0;
    // Above 0: the hero level needed before the hero can train.
    std::int32_t requieredLevel = 0;
};
BOOST_DESCRIBE_STRUCT(TrainHeroSelectionItemView, (), (heroView, critInfo, trainFullTime, requieredLevel))

}  // namespace Hero
