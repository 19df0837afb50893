#pragma once
// A hero with its stats.
#include "base/hero/HeroStatView.hpp"
#include "core/records/SimpleHeroView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

struct HeroView : Hero::SimpleHeroView {
    // Travel with the view; not shown.
    std::int64_t currentProgress = 0;
    std::int64_t maxProgress = 0;
    std::vector<HeroStatView> stats;
};
BOOST_DESCRIBE_STRUCT(HeroView, (Hero::SimpleHeroView), (currentProgress, maxProgress, stats))
