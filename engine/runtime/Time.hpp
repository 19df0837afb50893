#pragma once
// The engine's clocks. Everything that measures time reads these, so tests can step time exactly.
#include <cstdint>
#include <memory>

namespace engine {

// A monotonic source of seconds. The default is the steady system clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SystemClock final : public Clock {
public:
    double Now() const override;
};

// A clock that moves only when told; tests install it with Time::SetClock.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

class Time {
public:
    // Seconds since start at the beginning of the current frame.
    static double time() { return frameTime_; }
    // Seconds between the start of the previous frame and this one.
    static float deltaTime() { return deltaTime_; }
    // Seconds since start, read now (not frozen per frame).
    static double realtimeSinceStartup();
    static uint64_t frameCount() { return frameCount_; }

    // Replaces the clock (none restores the system clock) and restarts the counts from its present reading.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();

private:
    static double frameTime_;
    static float deltaTime_;
    static uint64_t frameCount_;
};

}  // namespace engine
