#pragma once
// One HUD event button's state.
#include "core/records/EventType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace UI {

struct SingleEventItemView {
    EVENT_TYPE eventTypeId = EVENT_TYPE::UNKNOWN;
    // ms left; 0 or less: no countdown
    std::int64_t timer = 0;
    // The button is shown.
    bool canOpen = false;
    // Run the button's attention animation.
    bool animateButton = false;
};
BOOST_DESCRIBE_STRUCT(SingleEventItemView, (), (eventTypeId, timer, canOpen, animateButton))

}  // namespace UI
