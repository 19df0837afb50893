#pragma once
// A countdown from a number of milliseconds, measured on the real-time clock (game pauses don't stop it),
// with its text in one of three forms.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text/TimeSpan.hpp"

class Timer {
public:
    enum class TIMER_FORMAT { DEFAULT = 0, ONLY_DAYS_IF_MORE_THAN_ZERO = 1, TOTAL_HOURS = 2 };

    explicit Timer(int64_t timeLeftMs, TIMER_FORMAT format = TIMER_FORMAT::DEFAULT);

    // Recomputes timeLeft and timerText; false once the time is up (the text is then "00:00:00").
    bool OnUpdate();
    // timeLeft of the last OnUpdate, never below 0.
    int64_t GetDetailTimeLeft() const { return timeLeft > 0 ? timeLeft : 0; }
    // Computed now, counting the elapsed time in whole seconds.
    int64_t GetTimeLeft() const;
    // Replaces the starting amount; the start time stays.
    void SetTimeLeft(int64_t ms) { timer = ms; }

    std::string GetFormattedTimeString(const TimeSpan& span) const;
    // "hh:mm:ss": total hours, or hours within the day; a negative span reads as zero.
    static std::string GetHoursTimeString(const TimeSpan& span, bool totalHours);
    // The Russian word for a number of days: день, дня, дней.
    static std::string_view GetDaysCountFormattedString(int64_t days);
    // The millisecond part (0 to 999) of the current local time.
    static int GetCurrentTime();

    const std::string& timerText() const { return timerText_; }

    int64_t timer;          // remaining ms at construction
    double timerStartedAt;  // real seconds since start, at construction
    int64_t timeLeft;       // remaining ms at the last OnUpdate
    TIMER_FORMAT format;

private:
    void AppendFormattedTimeString(std::string& out, const TimeSpan& span) const;
    static void AppendHoursTimeString(std::string& out, const TimeSpan& span, bool totalHours);

    std::string timerText_;
};
