#pragma once
// A duration in ticks of 100 ns split into days, hours within the day, minutes and seconds. Components
// truncate towards zero, so those of a negative span are negative or zero.
#include <compare>
#include <cstdint>
#include <limits>

class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Milliseconds beyond the tick range saturate instead of wrapping.
    static constexpr TimeSpan FromMilliseconds(int64_t milliseconds) {
        constexpr int64_t limit = std::numeric_limits<int64_t>::max() / TICKS_PER_MILLISECOND;
        if (milliseconds > limit) {
            return TimeSpan(std::numeric_limits<int64_t>::max());
        }
        if (milliseconds < -limit) {
            return TimeSpan(std::numeric_limits<int64_t>::min());
        }
        return TimeSpan(milliseconds * TICKS_PER_MILLISECOND);
    }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TICKS_PER_MILLISECOND % 1000); }

    // Whole units, truncated towards zero, computed exactly on ticks.
    constexpr int64_t WholeHours() const { return ticks_ / TICKS_PER_HOUR; }
    constexpr int64_t WholeMilliseconds() const { return ticks_ / TICKS_PER_MILLISECOND; }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TICKS_PER_MILLISECOND; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};
