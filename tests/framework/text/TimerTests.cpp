/*
 * Checks a countdown timer and its Russian text, using a clock that moves only when a test
 * advances it. A timer remembers its start, so the time left is its length minus the time passed
 * since then. OnUpdate refreshes both timeLeft and the text and returns false once nothing is
 * left.
 */
#include "framework/text/Timer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Time.hpp"

namespace {

using FORMAT = Timer::TIMER_FORMAT;
// One of each unit in milliseconds: 86,400,000 + 3,600,000 + 60,000 + 1,000.
constexpr int64_t ONE_DAY_HOUR_MINUTE_SECOND = 90'061'000;

class TimerTest : public testing::Test {
protected:
    void SetUp() override {
        clock_->Set(1000.0);
        engine::Time::SetClock(clock_);
    }
    void TearDown() override { engine::Time::SetClock(nullptr); }

    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
};

struct FormatCase {
    int64_t ms;
    FORMAT format;
    const char* expected;
};

class TimerText : public TimerTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(TimerText, OnUpdateShowsTheFormat) {
    Timer timer(GetParam().ms, GetParam().format);
    EXPECT_TRUE(timer.OnUpdate());
    EXPECT_EQ(timer.timerText(), GetParam().expected);
}

// Parts of a second are cut, not rounded, so 59,999 ms shows 59 seconds.
// ONLY_DAYS_IF_MORE_THAN_ZERO falls back to the clock form below one day, and TOTAL_HOURS may grow
// past two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerText,
    testing::Values(FormatCase{ONE_DAY_HOUR_MINUTE_SECOND, FORMAT::DEFAULT, "1 день 01:01:01"},
                    FormatCase{ONE_DAY_HOUR_MINUTE_SECOND, FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO, "1 день"},
                    FormatCase{ONE_DAY_HOUR_MINUTE_SECOND, FORMAT::TOTAL_HOURS, "25:01:01"},
                    FormatCase{59'999, FORMAT::DEFAULT, "00:00:59"},
                    FormatCase{3'600'000, FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO, "01:00:00"},
                    FormatCase{3 * 86'400'000LL + 5000, FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO, "3 дня"},
                    FormatCase{5 * 86'400'000LL, FORMAT::DEFAULT, "5 дней 00:00:00"},
                    FormatCase{400 * 3'600'000LL, FORMAT::TOTAL_HOURS, "400:00:00"}));

// After 1.9 s, GetTimeLeft takes off one whole second, 10,000 - 1,000 = 9,000, while OnUpdate
// takes off all 1,900 and leaves 8,100.
TEST_F(TimerTest, GetTimeLeftCountsWholeSecondsWhileOnUpdateCountsMilliseconds) {
    Timer timer(10'000);
    clock_->Advance(1.9);
    EXPECT_EQ(timer.GetTimeLeft(), 9000);
    EXPECT_TRUE(timer.OnUpdate());
    EXPECT_EQ(timer.timeLeft, 8100);
    EXPECT_EQ(timer.GetDetailTimeLeft(), 8100);
    EXPECT_EQ(timer.timerText(), "00:00:08");
}

TEST_F(TimerTest, EndsAtZeroAndNeverReportsLessThanZero) {
    Timer timer(1500);
    clock_->Advance(1.5);
    EXPECT_FALSE(timer.OnUpdate());
    EXPECT_EQ(timer.timerText(), "00:00:00");
    clock_->Advance(10.0);
    EXPECT_FALSE(timer.OnUpdate());
    // The field itself runs below zero, here 1,500 - 11,500 = -10,000; only the getter stops at 0.
    EXPECT_LT(timer.timeLeft, 0);
    EXPECT_EQ(timer.GetDetailTimeLeft(), 0);
}

// The new length counts from the original start, so the two seconds already passed are taken off:
// 5,000 - 2,000 = 3,000.
TEST_F(TimerTest, SetTimeLeftKeepsTheStartTime) {
    Timer timer(10'000);
    clock_->Advance(2.0);
    timer.SetTimeLeft(5000);
    EXPECT_TRUE(timer.OnUpdate());
    EXPECT_EQ(timer.timeLeft, 3000);
}

// The teens take the third form also above a hundred: 111 and 112 differ from 121.
TEST(TimerWords, DayWordsFollowRussianPlurals) {
    const struct {
        int64_t days;
        const char* word;
    } cases[] = {{1, "день"},   {2, "дня"},    {4, "дня"},  {5, "дней"},  {11, "дней"},
                 {14, "дней"},  {21, "день"},  {22, "дня"}, {25, "дней"}, {111, "дней"},
                 {112, "дней"}, {121, "день"}, {0, "дней"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Timer::GetDaysCountFormattedString(c.days), c.word) << c.days;
    }
}

// Within a day the 25 hours wrap to 01; as a total they stay 25. A negative span shows zeros.
TEST(TimerWords, HoursStringWithinDayOrTotal) {
    const TimeSpan span = TimeSpan::FromMilliseconds(ONE_DAY_HOUR_MINUTE_SECOND);
    EXPECT_EQ(Timer::GetHoursTimeString(span, false), "01:01:01");
    EXPECT_EQ(Timer::GetHoursTimeString(span, true), "25:01:01");
    EXPECT_EQ(Timer::GetHoursTimeString(TimeSpan::FromMilliseconds(-5000), true), "00:00:00");
}

TEST(TimerWords, UnknownFormatGivesEmptyText) {
    Timer timer(1000, static_cast<FORMAT>(9));
    EXPECT_EQ(timer.GetFormattedTimeString(TimeSpan::FromMilliseconds(1000)), "");
}

// The result is only the part within the current second, so it starts again at 0 each second and
// cannot measure longer spans.
TEST(TimerWords, CurrentTimeIsAMillisecondPart) {
    const int ms = Timer::GetCurrentTime();
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 999);
}

}  // namespace
