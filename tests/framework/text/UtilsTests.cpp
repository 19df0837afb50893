/*
 * Checks the text helpers of Utils by comparing returned text with literal expectations, including
 * the text each helper gives for input it cannot format. Number shortening and the input filters
 * run as parameterised suites, so every table row is a test of its own. The other tests loop over
 * a local table or state their pairs directly. Nothing is shared between tests, so rows can be
 * added or reordered freely.
 */
#include "framework/text/Utils.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.hpp"

namespace {

using FORMAT = Utils::SHORTEN_NUMBER_FORMAT;

struct ShortenCase {
    // 64 bits wide so that a row can hold a number beyond int, such as 5'000'000'000.
    int64_t number;
    FORMAT format;
    const char* expected;
};

class ShortenLargeNumber : public testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenLargeNumber, AllOverloadsAgree) {
    const ShortenCase& c = GetParam();
    EXPECT_EQ(Utils::ShortenLargeNumber(c.number, c.format), c.expected);
    // The text overload must parse the number back and end in the same form, so "-1" gives empty
    // text just as the number -1 does.
    EXPECT_EQ(Utils::ShortenLargeNumber(std::to_string(c.number), c.format), c.expected);
    // The int overload is tried only when the value fits. 5'000'000'000 is above the int maximum
    // of 2'147'483'647, so casting it would test a different number; that row covers two
    // overloads.
    if (c.number >= std::numeric_limits<int>::min() && c.number <= std::numeric_limits<int>::max()) {
        EXPECT_EQ(Utils::ShortenLargeNumber(static_cast<int>(c.number), c.format), c.expected);
    }
}

// 99'999 stays in full while 123'450 is already shortened. 1'234'567 is 1.234567 million: one
// digit gives 1.2M, two give 1.23M, and WITHOUT_FORMAT keeps all the decimals. The unit is settled
// before rounding, so 999'999 becomes 999.999K and then 1000K, not 1M. M is also used for
// billions, hence 5000M, and a negative number gives empty text.
INSTANTIATE_TEST_SUITE_P(Table, ShortenLargeNumber,
                         testing::Values(ShortenCase{99'999, FORMAT::INT, "99999"},
                                         ShortenCase{150'000, FORMAT::INT, "150K"},
                                         ShortenCase{150'000, FORMAT::WITHOUT_FORMAT, "150K"},
                                         ShortenCase{1'234'567, FORMAT::FLOAT_ONE_DIGIT, "1.2M"},
                                         ShortenCase{1'234'567, FORMAT::FLOAT_TWO_DIGITS, "1.23M"},
                                         ShortenCase{1'234'567, FORMAT::WITHOUT_FORMAT, "1.234567M"},
                                         ShortenCase{123'450, FORMAT::FLOAT_TWO_DIGITS, "123.45K"},
                                         ShortenCase{999'999, FORMAT::INT, "1000K"},
                                         ShortenCase{0, FORMAT::INT, "0"}, ShortenCase{-1, FORMAT::INT, ""},
                                         ShortenCase{5'000'000'000, FORMAT::FLOAT_TWO_DIGITS, "5000M"}));

TEST(ShortenLargeNumberText, ReturnsTextThatIsNotANumberUnchanged) {
    EXPECT_EQ(Utils::ShortenLargeNumber("abc", FORMAT::INT), "abc");
    // A leading number is not enough: the whole text has to parse, or it comes back as it was.
    EXPECT_EQ(Utils::ShortenLargeNumber("12abc", FORMAT::INT), "12abc");
    EXPECT_EQ(Utils::ShortenLargeNumber("", FORMAT::INT), "");
    // Twenty digits exceed the int64_t range, which ends at 9'223'372'036'854'775'807, so the text
    // counts as not a number.
    EXPECT_EQ(Utils::ShortenLargeNumber("99999999999999999999", FORMAT::INT), "99999999999999999999");
    // Surrounding spaces and a plus sign are accepted, and they do not survive into the result.
    EXPECT_EQ(Utils::ShortenLargeNumber(" +150000 ", FORMAT::INT), "150K");
}

TEST(FormatNumber, UnknownFormatGivesEmptyText) {
    // The cast makes a format value outside the handled ones; the answer is empty text, not a
    // default form.
    EXPECT_EQ(Utils::FormatNumber(1.5f, static_cast<FORMAT>(7)), "");
}

TEST(ShortenStuffAmount, ChoosesTheFormByDigitCount) {
    // Up to four digits are shown in full; longer amounts keep three significant digits, as in
    // 12'345 to 12.3K and 123'456 to 123K. A trailing zero decimal is dropped, so 10'000 is 10K.
    // The largest int64_t shows the limited precision: of 9'223'372'036'854 millions only the
    // first seven digits remain, followed by zeros.
    const struct {
        int64_t amount;
        const char* expected;
    } cases[] = {{7, "7"},
                 {1234, "1234"},
                 {12'345, "12.3K"},
                 {123'456, "123K"},
                 {1'234'567, "1.23M"},
                 {12'345'678, "12.3M"},
                 {123'456'789, "123M"},
                 {10'000, "10K"},
                 {-123, "-123"},
                 {9'223'372'036'854'775'807, "9223372000000M"}};
    for (const auto& c : cases) {
        // The amount is added to the message because all rows fail on the same line.
        EXPECT_EQ(Utils::ShortenStuffAmount(c.amount), c.expected) << c.amount;
    }
}

TEST(FormatDate, HoursAreNotWrappedAtADay) {
    // 90'061'000 ms is 90'061 s, that is 25 h (90'000 s) plus 61 s, hence 25:01:01. Part seconds
    // are cut, not rounded, so 59'999 ms stays at 59 s. Negative time shows as zero, and the hours
    // field grows past two digits when needed.
    const struct {
        int64_t ms;
        const char* expected;
    } cases[] = {{90'061'000, "25:01:01"},
                 {0, "00:00:00"},
                 {-5000, "00:00:00"},
                 {59'999, "00:00:59"},
                 {360'000'000'000, "100000:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::FormatDate(c.ms), c.expected) << c.ms;
    }
}

TEST(GetHoursTimeString, ReadsTicksOfAHundredNanoseconds) {
    // A millisecond has 10'000 ticks; the LL suffix makes the product 64 bits wide, as
    // 900'610'000'000 does not fit an int.
    EXPECT_EQ(Utils::GetHoursTimeString(90'061'000LL * 10'000), "25:01:01");
    // One tick short of a full second still counts as zero seconds.
    EXPECT_EQ(Utils::GetHoursTimeString(9'999'999), "00:00:00");
    EXPECT_EQ(Utils::GetHoursTimeString(-36'000'000'000), "00:00:00");
}

TEST(DateAndTimeFormat, ShortensServerDates) {
    // The fraction after the seconds is optional, as the next line shows. Seconds and the century
    // are dropped, and the date is turned to day, month, year.
    EXPECT_EQ(Utils::DateAndTimeFormat("2019-05-21 13:45:30.0"), "21.05.19 13:45");
    EXPECT_EQ(Utils::DateAndTimeFormat("2020-12-01 07:05:00"), "01.12.20 07:05");
}

TEST(DateAndTimeFormat, LogsAndKeepsOtherShapes) {
    // In order: no text, no time, a date of two parts, a time without colons, and a year of two
    // digits. Each must come back unchanged.
    for (const char* text : {"", "2019-05-21", "2019-05 13:45:30.0", "2019-05-21 1345", "19-05-21 13:45"}) {
        // A new capture for each text, so a warning from an earlier pass cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(Utils::DateAndTimeFormat(text), text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Unexpected date and time text")) << text;
    }
}

TEST(ShortenNickname, CutsByCharacters) {
    // With a limit of 9, a longer name keeps its first 7 characters and gets three dots.
    EXPECT_EQ(Utils::ShortenNickname("Commander123", 9), "Command...");
    EXPECT_EQ(Utils::ShortenNickname("Командир1234", 9), "Команди...");
    // Eight characters but sixteen bytes in UTF-8: counting bytes would cut this name although it
    // is within the limit.
    EXPECT_EQ(Utils::ShortenNickname("Командир", 9), "Командир");
    EXPECT_EQ(Utils::ShortenNickname("ShortName", 9), "ShortName");
    // A limit too small to keep any character leaves just the dots.
    EXPECT_EQ(Utils::ShortenNickname("abc", 1), "...");
}

TEST(MakeStringWithGaps, GroupsDigitsFromTheRight) {
    // The sign is not counted as a digit, so -123'456 gets no gap after the minus. A full leftmost
    // group gets no gap before it either, as 123 shows. The gap may be longer than one character,
    // and a part of 0 turns grouping off.
    const struct {
        int64_t value;
        const char* gap;
        int part;
        const char* expected;
    } cases[] = {{1'234'567, " ", 3, "1 234 567"},
                 {123'456, " ", 3, "123 456"},
                 {12, " ", 3, "12"},
                 {123, " ", 3, "123"},
                 {-123'456, " ", 3, "-123 456"},
                 {-1234, ".", 3, "-1.234"},
                 {12'345, ", ", 2, "1, 23, 45"},
                 {1'234'567, " ", 0, "1234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::MakeStringWithGaps(c.value, c.gap, c.part), c.expected) << c.value;
    }
}

TEST(Format, FillsTheSingleValue) {
    EXPECT_EQ(Utils::Format(3, "{0:D2} left"), "03 left");
    EXPECT_EQ(Utils::Format("Ферма", "<b>{0}</b>"), "<b>Ферма</b>");
    // 1.25 is exact in binary, so this is a true tie: it goes up to 1.3, where rounding half to
    // even would give 1.2.
    EXPECT_EQ(Utils::Format(1.25f, "{0:0.#}"), "1.3");
}

TEST(IsEmptyResponseStr, RecognisesEmptyAnswers) {
    EXPECT_TRUE(Utils::IsEmptyResponseStr(std::nullopt));
    EXPECT_TRUE(Utils::IsEmptyResponseStr(""));
    EXPECT_TRUE(Utils::IsEmptyResponseStr("null"));
    EXPECT_TRUE(Utils::IsEmptyResponseStr("\"null\""));
    // The comparison is case-sensitive, and an empty object or a lone space counts as an answer.
    EXPECT_FALSE(Utils::IsEmptyResponseStr("NULL"));
    EXPECT_FALSE(Utils::IsEmptyResponseStr("{}"));
    EXPECT_FALSE(Utils::IsEmptyResponseStr(" "));
}

// One input with the result of each filter; the two results differ only where the input holds a
// line feed.
struct FilterCase {
    const char* input;
    const char* singleLine;
    const char* allowNewLine;
};

class InputFilters : public testing::TestWithParam<FilterCase> {};

TEST_P(InputFilters, KeepOnlyTheAllowedCharacters) {
    EXPECT_EQ(Utils::RegexSingleLine(GetParam().input), GetParam().singleLine);
    EXPECT_EQ(Utils::RegexAllowNewLine(GetParam().input), GetParam().allowNewLine);
}

// The letters ё and Ё lie outside the contiguous Unicode range from А to я and are removed, as are
// ß, emoji and bytes that are not valid UTF-8. Removal does not join spaces, so "go 😀 now" keeps
// two. Carriage return and tab go in both filters; only the line feed is treated differently.
INSTANTIATE_TEST_SUITE_P(
    Table, InputFilters,
    testing::Values(FilterCase{"Привет, world! 42", "Привет, world! 42", "Привет, world! 42"},
                    FilterCase{"АБВ абв ЯЯ яя", "АБВ абв ЯЯ яя", "АБВ абв ЯЯ яя"},
                    FilterCase{"ёлка Ёж", "лка ж", "лка ж"}, FilterCase{"go 😀 now", "go  now", "go  now"},
                    FilterCase{"line\nnext\r\ttab", "linenexttab", "line\nnexttab"},
                    FilterCase{"#&_$+()/*':;!?.,%=^~-@\"", "#&_$+()/*':;!?.,%=^~-@\"",
                               "#&_$+()/*':;!?.,%=^~-@\""},
                    FilterCase{"a<b>[c]{d}|\\`", "abcd", "abcd"}, FilterCase{"Straße ß", "Strae ", "Strae "},
                    FilterCase{"bad\xff\xc3 byte", "bad byte", "bad byte"}));

TEST(RegexReplaceMultipleWhitespaces, KeepsTheFirstOfEachRun) {
    // The first character of a run decides what remains: two tabs leave a tab, while space, line
    // feed, space leave a space.
    EXPECT_EQ(Utils::RegexReplaceMultipleWhitespaces("a  b\t\tc \n d"), "a b\tc d");
    EXPECT_EQ(Utils::RegexReplaceMultipleWhitespaces("one two"), "one two");
    EXPECT_EQ(Utils::RegexReplaceMultipleWhitespaces("   "), " ");
    // The no-break space counts as whitespace too, and being first in its run it is the one kept.
    EXPECT_EQ(Utils::RegexReplaceMultipleWhitespaces("да\u00A0\u00A0 нет"), "да\u00A0нет");
}

}  // namespace
