#include "framework/tutorial/TutorialBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "framework/tutorial/TutorialCommand.hpp"

TutorialBuffer::TutorialBuffer() : AbstractBuffer(FAMILY) {}

void TutorialBuffer::SendCheckTutorial(const std::string& sceneNameValue) {
    BufferExtension::Send(FAMILY, TUTORIAL_COMMAND::CHECK_TUTORIAL, sceneNameValue);
}
