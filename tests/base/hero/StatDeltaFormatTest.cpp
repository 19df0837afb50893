/*
 * Checks which change strings become a signed, coloured suffix: whole numbers other than zero do,
 * while zero, fractions, stray spaces, lone or doubled signs and numbers too large for 64 bits
 * give no text.
 */
#include "base/hero/StatDeltaFormat.hpp"

#include <gtest/gtest.h>

namespace {

struct DeltaCase {
    const char* delta;
    std::optional<std::string> text;
};

TEST(StatDeltaFormat, SignedChangeOrNothing) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the number must not pass
    // through floating point.
    const DeltaCase cases[] = {
        {"5", " <color=#41b707>(+5)</color>"},
        {"+5", " <color=#41b707>(+5)</color>"},
        {"-5", " <color=#41b707>(-5)</color>"},
        {"0", std::nullopt},
        {"-0", std::nullopt},
        {"", std::nullopt},
        {"12.5%", std::nullopt},
        {"5 ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"9007199254740993", " <color=#41b707>(+9007199254740993)</color>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatDeltaFormat::ChangeText(c.delta, "#41b707"), c.text) << c.delta;
    }
}

}  // namespace
