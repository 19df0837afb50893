#pragma once
// Events of the army window on the bus.
#include "core/bus/EnumExtensions.hpp"

namespace Army {

enum class TRAINING_EVENT {
    // No argument: the army window closes.
    CLOSE_TRAINING_POPUP = 0,
};
CLIENT_EVENT_ENUM(TRAINING_EVENT, "Army.TRAINING_EVENT", CLOSE_TRAINING_POPUP)

}  // namespace Army
