#include "app/ClientApp.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <chrono>
#include <thread>

namespace {
// About 60 frames a second when nothing else paces the loop (headless).
constexpr auto kFrameBudget = std::chrono::microseconds(16'666);
}  // namespace

void ClientApp::Start() {
    if (!options_.logFile.empty()) {
        engine::Log::SetFile(options_.logFile);
    }
    engine::Log::Info(options_.headless ? "Client starting headless" : "Client starting");
    startedAt_ = engine::Time::realtimeSinceStartup();
}

bool ClientApp::Tick() {
    engine::Runtime::RunFrame();
    if (engine::Runtime::quitRequested()) {
        return false;
    }
    return options_.runSeconds <= 0.0 || engine::Time::realtimeSinceStartup() - startedAt_ < options_.runSeconds;
}

void ClientApp::Stop() {
    engine::Runtime::Shutdown();
    engine::Log::Info("Client stopped");
    engine::Log::SetFile("");
}

int ClientApp::Run() {
    Start();
    while (true) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!Tick()) {
            break;
        }
        std::this_thread::sleep_until(frameStart + kFrameBudget);
    }
    Stop();
    return 0;
}
