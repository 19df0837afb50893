/*
 * Checks the choice among three Russian plural endings by number, and the words built from a stem
 * and that ending.
 */
#include "framework/text/NumeralEndings.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

const NumeralEndings comments("КОММЕНТАРИ", "Й", "Я", "ЕВ");

// The teens override the last digit: 21 takes the ending of 1, but 11 and 111 do not. The sign is
// ignored, even for the smallest int64, which has no positive counterpart and ends in 08.
TEST(NumeralEndings, PutEndingLooksAtTheLastTwoDigits) {
    const struct {
        int64_t n;
        const char* expected;
    } cases[] = {{1, "Й"},    {21, "Й"},   {101, "Й"},   {-1, "Й"},
                 {2, "Я"},    {34, "Я"},   {1022, "Я"},  {0, "ЕВ"},
                 {5, "ЕВ"},   {11, "ЕВ"},  {12, "ЕВ"},   {111, "ЕВ"},
                 {100, "ЕВ"}, {200, "ЕВ"}, {1000, "ЕВ"}, {std::numeric_limits<int64_t>::min(), "ЕВ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(comments.PutEnding(c.n), c.expected) << c.n;
    }
}

TEST(NumeralEndings, BuildsWordsAroundTheEnding) {
    EXPECT_EQ(comments.PutWord(3), "КОММЕНТАРИЯ");
    EXPECT_EQ(comments.PutSpaceAndWord(25), " КОММЕНТАРИЕВ");
    EXPECT_EQ(comments.PutNumberAndWord(21), "21 КОММЕНТАРИЙ");
}

TEST(NumeralEndings, EndBySingleDigitIgnoresTheTens) {
    EXPECT_EQ(comments.endBySingleDigit(1), "Й");
    EXPECT_EQ(comments.endBySingleDigit(3), "Я");
    // Takes 21 as a whole, so it gets the last ending, where PutEnding would give "Й".
    EXPECT_EQ(comments.endBySingleDigit(21), "ЕВ");
}

}  // namespace
