#pragma once
// How an equipment item can be rolled for a new one.
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace Hero {

struct HeroFeatureExchangeView {
    // None: the roll is free.
    std::optional<StuffView> exchangePrice;
    // Milliseconds until the next free roll; 0 or less: available now.
    std::int64_t freeExchangeAfterTime = 0;
};
BOOST_DESCRIBE_STRUCT(HeroFeatureExchangeView, (), (exchangePrice, freeExchangeAfterTime))

}  // namespace Hero
