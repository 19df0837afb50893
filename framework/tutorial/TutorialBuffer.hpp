#pragma once
// The TUTORIAL family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>
#include <string>

class TutorialBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::TUTORIAL;

    // SHOW_TUTORIAL goes to the tutorial engine as TUTORIAL_EVENT SHOW_TUTORIAL.
    TutorialBuffer();

    // CHECK_TUTORIAL: asks whether a tutorial is due in the scene just loaded (its name as a JSON string).
    static void SendCheckTutorial(const std::string& sceneNameValue);
    // TUTORIAL_STEP_PASSED: [type, stepId], the step's index in the server's list.
    static void SendStepCompleted(std::int32_t type, std::int32_t stepId);
};
