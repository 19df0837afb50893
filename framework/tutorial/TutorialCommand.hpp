#pragma once
#include "core/bus/EnumExtensions.hpp"

// Commands of the TUTORIAL family.
enum class TUTORIAL_COMMAND {
    SHOW_TUTORIAL = 16000,         // server: a Tutorial::SingleTutorialView
    TUTORIAL_STEP_PASSED = 16001,  // client: [tutorType, stepId]
    CHECK_TUTORIAL = 16002,        // client: the name of the scene just loaded
};
CLIENT_EVENT_ENUM(TUTORIAL_COMMAND, "TUTORIAL_COMMAND", SHOW_TUTORIAL, TUTORIAL_STEP_PASSED, CHECK_TUTORIAL)
