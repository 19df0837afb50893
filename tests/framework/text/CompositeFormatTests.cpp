/*
 * Checks the formatter that fills numbered placeholders such as "{0:D2}" with values. Tables drive
 * the formatting of one value by its specifier, grouped into integers, rounding patterns, plain
 * floating numbers and fallbacks. The later tests take whole format strings, with padding, escaped
 * braces, broken placeholders and a foreign global locale. Bad input is never an error here: it
 * leaves the placeholder or the plain value in the text.
 */
#include "framework/text/CompositeFormat.hpp"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>

namespace {

struct ValueCase {
    FormatArg value;
    const char* specifier;
    const char* expected;
};

class CompositeFormatValue : public testing::TestWithParam<ValueCase> {};

TEST_P(CompositeFormatValue, FormatsTheValue) {
    std::string out;
    CompositeFormat::AppendValue(out, GetParam().value, GetParam().specifier);
    EXPECT_EQ(out, GetParam().expected);
}

// D2 sets a minimum of two digits and does not count the sign: 5 gives "05", -5 gives "-05", and
// 123 is not cut. The pattern "#" shows no digit for zero, hence the empty text. The smallest
// int64 is written as a subtraction because its digits alone do not fit a signed literal.
INSTANTIATE_TEST_SUITE_P(
    Integers, CompositeFormatValue,
    testing::Values(ValueCase{5, "D2", "05"}, ValueCase{-5, "D2", "-05"}, ValueCase{123, "D2", "123"},
                    ValueCase{7, "D", "7"},
                    ValueCase{int64_t{-9223372036854775807LL - 1}, "D", "-9223372036854775808"},
                    ValueCase{uint64_t{18446744073709551615ULL}, "", "18446744073709551615"},
                    ValueCase{42, "0.##", "42"}, ValueCase{5, "0.00", "5.00"}, ValueCase{3, "000", "003"},
                    ValueCase{0, "#", ""}));

INSTANTIATE_TEST_SUITE_P(
    CustomPatternsRoundHalfAwayFromZero, CompositeFormatValue,
    testing::Values(ValueCase{2.5, "0", "3"}, ValueCase{-2.5, "0", "-3"}, ValueCase{0.5, "0", "1"},
                    ValueCase{0.4, "0", "0"}, ValueCase{-0.4, "0", "0"}, ValueCase{1.5, "0.#", "1.5"},
                    ValueCase{2.0, "0.##", "2"}, ValueCase{0.125, "0.##", "0.13"},
                    // 1.005 is stored a hair below 1.005; fifteen significant digits read it as 1.005.
                    ValueCase{1.005, "0.##", "1.01"}, ValueCase{9.96, "0.#", "10"},
                    ValueCase{99.999, "0.##", "100"}, ValueCase{0.05, "0.#", "0.1"},
                    ValueCase{0.5, "#.##", ".5"}, ValueCase{1.2f, "0.##", "1.2"},
                    ValueCase{12.345f, "0.##", "12.35"}, ValueCase{1.0e20, "0", "100000000000000000000"}));

// The switch to an exponent depends on the type: a float of 1234567 stays plain and 1.0e7f does
// not, while a double stays plain up to fifteen digits. On the small side 0.0001 is plain and
// 0.00001 is "1E-05".
INSTANTIATE_TEST_SUITE_P(PlainFloatsShortestForm, CompositeFormatValue,
                         testing::Values(ValueCase{1.2f, "", "1.2"}, ValueCase{0.1, "", "0.1"},
                                         ValueCase{150.0f, "", "150"}, ValueCase{1.234567f, "", "1.234567"},
                                         ValueCase{1.0e7f, "", "1E+07"}, ValueCase{1234567.0f, "", "1234567"},
                                         ValueCase{1.0e15, "", "1E+15"},
                                         ValueCase{123456789012345.0, "", "123456789012345"},
                                         ValueCase{0.0001, "", "0.0001"}, ValueCase{0.00001, "", "1E-05"},
                                         ValueCase{-0.0, "", "0"}, ValueCase{-1.5, "", "-1.5"}));

// A specifier that does not suit the value, or is not understood, is ignored and the plain form is
// used.
INSTANTIATE_TEST_SUITE_P(Fallbacks, CompositeFormatValue,
                         testing::Values(ValueCase{"text", "D2", "text"}, ValueCase{true, "", "True"},
                                         ValueCase{2.5, "D2", "2.5"}, ValueCase{7, "X4", "7"},
                                         ValueCase{7, "0.#x", "7"}));

TEST(CompositeFormat, FillsNumberedPlaceholders) {
    EXPECT_EQ(CompositeFormat::Format("{1} {0} {1}", "a", "b"), "b a b");
    EXPECT_EQ(CompositeFormat::Format("{0:D2}:{1:D2}:{2:D2}", 25, 1, 1), "25:01:01");
    EXPECT_EQ(CompositeFormat::Format("{{0}} = {0}", 1), "{0} = 1");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(CompositeFormat::Format("[{0,4}] [{0,-4}]", "ab"), "[  ab] [ab  ]");
    // Padding counts characters, not bytes.
    EXPECT_EQ(CompositeFormat::Format("[{0,4}]", "дом"), "[ дом]");
}

TEST(CompositeFormat, LeavesBrokenPlaceholdersAsWritten) {
    // One bad index does not spoil the rest: {0} is filled while {3}, which has no argument,
    // stays.
    EXPECT_EQ(CompositeFormat::Format("{0} {3}", 1), "1 {3}");
    EXPECT_EQ(CompositeFormat::Format("{x} {0", 1), "{x} {0");
    EXPECT_EQ(CompositeFormat::Format("{0,abc}", 1), "{0,abc}");
    EXPECT_EQ(CompositeFormat::Format("{0}"), "{0}");
    EXPECT_EQ(CompositeFormat::Format("a } b", 1), "a } b");
}

TEST(CompositeFormat, UsesADotWhateverTheGlobalLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale object owns the facet and deletes it, so the bare "new" needs no matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = CompositeFormat::Format("{0} {1:0.##}", 1.5, 2.25f);
    // Restored before the check, so later tests run under the earlier locale.
    std::locale::global(previous);
    EXPECT_EQ(text, "1.5 2.25");
}

}  // namespace
