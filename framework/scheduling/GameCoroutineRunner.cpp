/*
 * Writes one log line when the component starts and does nothing else.
 */
#include "framework/scheduling/GameCoroutineRunner.hpp"

#include "engine/log/Log.hpp"

void GameCoroutineRunner::Start() {
    engine::Log::Info("Init gameCoroutine monoBehaviour");
}
