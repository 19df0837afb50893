/*
 * Works out how much of a millisecond amount is left and writes it as text. Nothing is counted
 * down step by step: each reading subtracts the time since timerStartedAt from timer, so skipped
 * or uneven updates cause no drift. OnUpdate stores its result in timeLeft and timerText_, which
 * keep their values until the next call, while GetTimeLeft reads the clock itself and stores
 * nothing.
 */
#include "framework/text/Timer.hpp"

#include <chrono>

#include "engine/runtime/Time.hpp"
#include "framework/text/CompositeFormat.hpp"

namespace {

// The clock's subtraction leaves noise far below a millisecond (1001.9 - 1000 reads 1.8999...); without
// this tolerance truncation would turn it into a whole millisecond or second.
constexpr double CLOCK_NOISE_SECONDS = 1e-9;

}  // namespace

Timer::Timer(int64_t timeLeftMs, TIMER_FORMAT format)
    : timer(timeLeftMs),
      timerStartedAt(engine::Time::realtimeSinceStartup()),
      timeLeft(timeLeftMs),
      format(format) {}

bool Timer::OnUpdate() {
    const double elapsed = engine::Time::realtimeSinceStartup() - timerStartedAt + CLOCK_NOISE_SECONDS;
    // Truncates to whole elapsed milliseconds: with timer 5000 and 1.2345 s elapsed, 1234 are
    // subtracted and 3766 remain.
    timeLeft = timer - static_cast<int64_t>(elapsed * 1000.0);
    // Rebuilt in place: a countdown refreshes every frame and its text should not allocate each time.
    timerText_.clear();
    if (timeLeft <= 0) {
        timerText_ += "00:00:00";
        return false;
    }
    AppendFormattedTimeString(timerText_, TimeSpan::FromMilliseconds(timeLeft));
    return true;
}

int64_t Timer::GetTimeLeft() const {
    const double elapsed = engine::Time::realtimeSinceStartup() - timerStartedAt + CLOCK_NOISE_SECONDS;
    // The cast comes before the multiplication, so the elapsed time drops to whole seconds: 2.7 s
    // into a timer of 10000 this gives 8000, where OnUpdate stores 7300. The result is not clamped
    // and turns negative after the end.
    return timer - static_cast<int64_t>(elapsed) * 1000;
}

std::string Timer::GetFormattedTimeString(const TimeSpan& span) const {
    std::string out;
    AppendFormattedTimeString(out, span);
    return out;
}

std::string Timer::GetHoursTimeString(const TimeSpan& span, bool totalHours) {
    std::string out;
    AppendHoursTimeString(out, span, totalHours);
    return out;
}

std::string_view Timer::GetDaysCountFormattedString(int64_t days) {
    // Negated as unsigned, because the smallest int64_t has no positive counterpart and negating
    // it as signed would overflow.
    const uint64_t magnitude = days < 0 ? 0 - static_cast<uint64_t>(days) : static_cast<uint64_t>(days);
    // 11 to 14 take the plural of many in every hundred (111 дней, not 111 день).
    const uint64_t lastTwo = magnitude % 100;
    if (lastTwo > 10 && lastTwo <= 14) {
        return "дней";
    }
    // Otherwise the last digit decides: 21 takes день, 22 to 24 дня, 25 to 30 дней.
    switch (magnitude % 10) {
        case 1:
            return "день";
        case 2:
        case 3:
        case 4:
            return "дня";
        default:
            return "дней";
    }
}

int Timer::GetCurrentTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is taken on the wide count, before the cast, since the milliseconds since the
    // epoch do not fit an int.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

void Timer::AppendFormattedTimeString(std::string& out, const TimeSpan& span) const {
    const int days = span.Days();
    switch (format) {
        case TIMER_FORMAT::TOTAL_HOURS:
            AppendHoursTimeString(out, span, true);
            return;
        case TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO:
            if (days >= 1) {
                const FormatArg args[] = {days};
                CompositeFormat::Append(out, "{0:D} ", args);
                out += GetDaysCountFormattedString(days);
            } else {
                AppendHoursTimeString(out, span, false);
            }
            return;
        case TIMER_FORMAT::DEFAULT:
            if (days >= 1) {
                const FormatArg args[] = {days};
                CompositeFormat::Append(out, "{0:D} ", args);
                out += GetDaysCountFormattedString(days);
                out += ' ';
            }
            // The days already stand in front, so only the hours within the day follow: 26 hours
            // read "1 день 02:00:00".
            AppendHoursTimeString(out, span, false);
            return;
    }
}

void Timer::AppendHoursTimeString(std::string& out, const TimeSpan& span, bool totalHours) {
    const TimeSpan shown = span.Ticks() < 0 ? TimeSpan() : span;
    // For a span of 26 hours this is 26 with totalHours and 2 without.
    const int64_t hours = totalHours ? shown.WholeHours() : shown.Hours();
    const FormatArg args[] = {hours, shown.Minutes(), shown.Seconds()};
    CompositeFormat::Append(out, "{0:D2}:{1:D2}:{2:D2}", args);
}
