#pragma once
// The TUTORIAL family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <string>

class TutorialBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::TUTORIAL;

    TutorialBuffer();

    // CHECK_TUTORIAL: asks whether a tutorial is due in the scene just loaded (its name as a JSON string).
    static void SendCheckTutorial(const std::string& sceneNameValue);
};
