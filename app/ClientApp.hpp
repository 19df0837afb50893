#pragma once
// The client process: sets up the engine services from the options, registers the scenes, enters the load
// scene and runs the frame loop.
#include "app/ClientOptions.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace engine {
class InputScriptPlayer;
}

class ClientApp {
public:
    explicit ClientApp(ClientOptions options);
    ~ClientApp();
    // Runs until the game quits or the run time is over; returns the process exit code.
    int Run();
    // Applies the options and enters the load scene (Run calls it; tests drive the loop themselves).
    void Start();
    // One frame of the loop; false once the client should stop (also when the input script failed).
    bool Tick();
    // Writes the screenshot when asked for one and tears everything down.
    void Stop();
    // Waits out the frame begun at frameStart; not at all while start-up is under way, so that each
    // start-up step (login, scene list, bundles, scene load) follows the last without a frame's sleep.
    void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart) const;
    // From Start until the first scene after the load scene is on show (or the start-up time limit).
    bool StartupPending() const { return started_ && !startupOver_; }

    // Every component type and font a template may name (static libraries would drop self-registration).
    static void RegisterComponentTypes();

    // Where the client's own bundles are looked for when --bundles names no folder: beside the build's
    // executable, then below the working folder.
    static std::string DefaultBundlesDir();
    static std::string DefaultServerList();

    static constexpr int SCREEN_WIDTH = 1280;
    static constexpr int SCREEN_HEIGHT = 720;

private:
    void SetUpRenderer();
    std::string BundlesDir() const;

    ClientOptions options_;
    std::unique_ptr<engine::InputScriptPlayer> inputScript_;
    double startedAt_ = 0.0;
    bool started_ = false;
    bool startupOver_ = false;
};
