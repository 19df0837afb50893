/*
 * Derives frame time and the fixed-step budget from a replaceable clock, all in static state.
 * BeginFrame reads the clock once per frame; TakeFixedSteps then spends the resulting delta, so it
 * belongs after BeginFrame and once per frame. Swapping the clock restarts frame and fixed time
 * but keeps both step settings.
 */
#include "engine/runtime/Time.hpp"

#include "engine/log/Log.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

double Time::frameTime_ = 0.0;
float Time::deltaTime_ = 0.0f;
uint64_t Time::frameCount_ = 0;
float Time::fixedDeltaTime_ = 0.02f;
float Time::maximumDeltaTime_ = 1.0f / 3.0f;
double Time::fixedTime_ = 0.0;
double Time::fixedPending_ = 0.0;

namespace {
std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
double& StartReading() {
    // Read on first use, so time counts from the first call that needs it, not from program load.
    static double start = ClockSlot()->Now();
    return start;
}
}  // namespace

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Time::realtimeSinceStartup() {
    return ClockSlot()->Now() - StartReading();
}

void Time::SetClock(std::shared_ptr<Clock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // The new clock must already be in its slot, since the start is read from it.
    StartReading() = ClockSlot()->Now();
    frameTime_ = 0.0;
    deltaTime_ = 0.0f;
    frameCount_ = 0;
    fixedTime_ = 0.0;
    fixedPending_ = 0.0;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error(fmt::format("Fixed time step refused: {}", seconds));
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error(fmt::format("Maximum frame time refused: {}", seconds));
        return;
    }
    maximumDeltaTime_ = seconds;
}

int Time::TakeFixedSteps() {
    // A 2 s stall adds 1/3 s: 16 steps of 0.02 s, with about 0.013 s carried over.
    fixedPending_ += std::min(deltaTime_, maximumDeltaTime_);
    // a small tolerance keeps 0.1 s of 0.02 s steps at five steps despite rounding
    const double step = fixedDeltaTime_;
    int steps = 0;
    while (fixedPending_ + 1e-7 >= step) {
        fixedPending_ -= step;
        ++steps;
    }
    // The tolerance may take a step slightly early and leave a tiny negative rest.
    fixedPending_ = std::max(fixedPending_, 0.0);
    return steps;
}

Clock& Time::GetClock() {
    return *ClockSlot();
}

void Time::BeginFrame() {
    const double now = realtimeSinceStartup();
    deltaTime_ = frameCount_ == 0 ? 0.0f : static_cast<float>(now - frameTime_);
    frameTime_ = now;
    ++frameCount_;
}

}  // namespace engine
