#pragma once
// The client process: sets up the engine services from the options and runs the frame loop.
#include "app/ClientOptions.hpp"

class ClientApp {
public:
    explicit ClientApp(ClientOptions options) : options_(std::move(options)) {}
    // Runs until the game quits or the run time is over; returns the process exit code.
    int Run();
    // One frame of the loop; false once the client should stop.
    bool Tick();

private:
    void Start();
    void Stop();

    ClientOptions options_;
    double startedAt_ = 0.0;
};
