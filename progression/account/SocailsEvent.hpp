#pragma once
// Bus events of the social binding.
#include "core/bus/EnumExtensions.hpp"

enum class SOCAILS_EVENT {
    // A social sign-in succeeded with the profile permission.
    TRY_BIND_SOCIAL = 0,
};
CLIENT_EVENT_ENUM(SOCAILS_EVENT, "SOCAILS_EVENT", TRY_BIND_SOCIAL)
