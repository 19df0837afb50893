#pragma once
// One training cell of the hero academy.
#include "core/records/SimpleHeroView.hpp"
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace Hero {

struct TrainHeroCellView {
    // The cell is open for use.
    bool available = false;
    std::int32_t cellId = 0;
    // None: a free cell.
    std::optional<SimpleHeroView> hero;
    // 0 or less: finished.
    std::int64_t timeLeft = 0;
    std::int64_t maxTime = 0;
    // Price to finish now.
    std::optional<StuffView> instantPrice;
};
BOOST_DESCRIBE_STRUCT(TrainHeroCellView, (), (available, cellId, hero, timeLeft, maxTime, instantPrice))

}  // namespace Hero
