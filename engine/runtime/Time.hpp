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

    // The fixed step: FixedUpdate and physics run once per fixedDeltaTime of game time, at most
    // maximumDeltaTime worth of steps in one frame (a long stall does not replay every missed step).
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Refuses (logged) a step that is not a positive finite number.
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds);
    // Game time of the fixed step running now (or of the last one).
    static double fixedTime() { return fixedTime_; }
    // How many fixed steps this frame runs; advances fixedTime by that many steps.
    static int TakeFixedSteps();
    static void AdvanceFixedStep() { fixedTime_ += fixedDeltaTime_; }

    // Replaces the clock (none restores the system clock) and restarts the counts from its present reading.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();

private:
    static double frameTime_;
    static float deltaTime_;
    static uint64_t frameCount_;
    static float fixedDeltaTime_;
    static float maximumDeltaTime_;
    static double fixedTime_;
    static double fixedPending_;
};

}  // namespace engine
