/*
 * Binds the SHOW_TUTORIAL command to its view type on construction, and offers two static senders
 * that need no buffer instance: one asks about a scene, the other reports a step by its index.
 */
#include "framework/tutorial/TutorialBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "framework/tutorial/TutorialCommand.hpp"
#include "framework/tutorial/TutorialRoute.hpp"

TutorialBuffer::TutorialBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddTutorial<Tutorial::SingleTutorialView>(*this, TUTORIAL_COMMAND::SHOW_TUTORIAL);
}

void TutorialBuffer::SendCheckTutorial(const std::string& sceneNameValue) {
    BufferExtension::Send(FAMILY, TUTORIAL_COMMAND::CHECK_TUTORIAL, sceneNameValue);
}

void TutorialBuffer::SendStepCompleted(std::int32_t type, std::int32_t stepId) {
    BufferExtension::Send(FAMILY, TUTORIAL_COMMAND::TUTORIAL_STEP_PASSED, type, stepId);
}
