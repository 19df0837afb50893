#include "engine/runtime/Time.hpp"

#include <chrono>

namespace engine {

double Time::frameTime_ = 0.0;
float Time::deltaTime_ = 0.0f;
uint64_t Time::frameCount_ = 0;

namespace {
std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
double& StartReading() {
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
    StartReading() = ClockSlot()->Now();
    frameTime_ = 0.0;
    deltaTime_ = 0.0f;
    frameCount_ = 0;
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
