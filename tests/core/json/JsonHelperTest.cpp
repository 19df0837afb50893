#include "core/net/JsonHelper.hpp"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <locale>
#include <ostream>
#include <string>
#include <vector>

namespace json_helper_test {

enum class Family { LOGIN = 0, USER = 1, BUILDING = 2 };

// Same shape as the message envelope.
struct Envelope {
    Family commandFamily = Family::LOGIN;
    int32_t command = 0;
    std::string data;
};
BOOST_DESCRIBE_STRUCT(Envelope, (), (commandFamily, command, data))

struct Reward {
    std::string name;
    double amount = 0;
    std::vector<int64_t> ids;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (name, amount, ids))

struct EscapeCase {
    std::string text;
    std::string json;
};
// GoogleTest prints a failing parameter through this operator. The expected JSON is printed and
// not the raw text, because it stays readable where the text has control or broken bytes.
std::ostream& operator<<(std::ostream& out, const EscapeCase& c) {
    return out << c.json;
}

class JsonHelperEscape : public testing::TestWithParam<EscapeCase> {};

// ToJson of a text must give the same result as Escape, so both are held to one table.
TEST_P(JsonHelperEscape, WritesExactly) {
    EXPECT_EQ(JsonHelper::Escape(GetParam().text), GetParam().json);
    EXPECT_EQ(JsonHelper::ToJson(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonHelperEscape,
    testing::Values(EscapeCase{"", R"("")"}, EscapeCase{"plain text 123", R"("plain text 123")"},
                    EscapeCase{"a\"b", R"("a\"b")"}, EscapeCase{"a\\b", R"("a\\b")"},
                    EscapeCase{"\b\f\n\r\t", R"("\b\f\n\r\t")"},
                    EscapeCase{" !/~<>&'", R"(" !/~<>&'")"},  // printable ASCII stays, '/' included
                    EscapeCase{"\x01", R"("\u0001")"}, EscapeCase{"\x1f\x0b", R"("\u001F\u000B")"},
                    EscapeCase{std::string("a\0b", 3), R"("a\u0000b")"}, EscapeCase{"\x7f", R"("\u007F")"},
                    EscapeCase{"\xD0\xB0", R"("\u0430")"},  // Cyrillic a
                    EscapeCase{"\xD0\x9F\xD1\x80\xD0\xB8", R"("\u041F\u0440\u0438")"},
                    EscapeCase{"\xC3\xA9", R"("\u00E9")"}, EscapeCase{"\xE2\x82\xAC", R"("\u20AC")"},
                    EscapeCase{"\xEF\xBF\xBF", R"("\uFFFF")"},
                    EscapeCase{"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},  // beyond the BMP: surrogate pair
                    EscapeCase{"\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},
                    // Invalid UTF-8: one replacement per broken piece, the next byte starts afresh.
                    EscapeCase{"\xFF", R"("\uFFFD")"}, EscapeCase{"a\x80z", R"("a\uFFFDz")"},
                    EscapeCase{"\xC3", R"("\uFFFD")"}, EscapeCase{"\xC3(", R"("\uFFFD(")"},
                    EscapeCase{"\xE2\x82", R"("\uFFFD")"}, EscapeCase{"\xE2\x82\"", R"("\uFFFD\"")"},
                    EscapeCase{"\xC0\xAF", R"("\uFFFD\uFFFD")"},                     // overlong '/'
                    EscapeCase{"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},           // encoded surrogate
                    EscapeCase{"\xF4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"}  // above U+10FFFF
                    ));

// Empty or blank text means "no record", as null does, and is not an error; text that breaks off
// midway throws, as the next test shows.
TEST(JsonHelper, ToObjectOfNothingIsNone) {
    for (const char* text : {"", "null", "  null\n", " \t"}) {
        EXPECT_EQ(JsonHelper::ToObject<Reward>(text), nullptr) << '"' << text << '"';
    }
}

TEST(JsonHelper, ToObjectReadsTheRecordAndReportsBadText) {
    // The id 9007199254740993 is 2^53 + 1 and would lose its last digit if it were read through a
    // double.
    const auto reward =
        JsonHelper::ToObject<Reward>(R"({"name":"gold","amount":2.5,"ids":[9007199254740993]})");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->name, "gold");
    EXPECT_EQ(reward->amount, 2.5);
    EXPECT_EQ(reward->ids, (std::vector<int64_t>{9007199254740993LL}));
    // Broken syntax and a value of the wrong type throw the same error type, so callers need one
    // catch.
    EXPECT_THROW(JsonHelper::ToObject<Reward>("{\"name\":"), engine::json::JsonError);
    EXPECT_THROW(JsonHelper::ToObject<Reward>(R"({"amount":"lots"})"), engine::json::JsonError);
}

TEST(JsonHelper, ToJsonOfPlainValues) {
    EXPECT_EQ(JsonHelper::ToJson("text"), R"("text")");
    EXPECT_EQ(JsonHelper::ToJson(std::string_view("a/b")), R"("a/b")");
    EXPECT_EQ(JsonHelper::ToJson(5), "5");
    // The lowest 64-bit value is written as a subtraction because 9223372036854775808 alone does
    // not fit a signed 64-bit literal.
    EXPECT_EQ(JsonHelper::ToJson(int64_t{-9223372036854775807LL - 1}), "-9223372036854775808");
    EXPECT_EQ(JsonHelper::ToJson(uint64_t{18446744073709551615ULL}), "18446744073709551615");
    EXPECT_EQ(JsonHelper::ToJson(true), "true");
    EXPECT_EQ(JsonHelper::ToJson(-1.5), "-1.5");
    EXPECT_EQ(JsonHelper::ToJson(Family::BUILDING), "2");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{"a", "\xD0\xB0"}), R"(["a","\u0430"])");
    EXPECT_EQ(JsonHelper::ToJson(std::array<int, 3>{1, 2, 3}), "[1,2,3]");
    EXPECT_EQ(JsonHelper::ToJson(Reward{"x", 0.5, {1, 2}}), R"({"name":"x","amount":0.5,"ids":[1,2]})");
}

TEST(JsonHelper, MixedArgumentListIsAJsonArray) {
    EXPECT_EQ(JsonHelper::ToJson(boost::json::array{5, "a"}), R"([5,"a"])");
    // A ready JSON value goes through the same escaping as a plain text; Boost.JSON's own
    // serialize would leave the Cyrillic letter as UTF-8 bytes.
    EXPECT_EQ(JsonHelper::ToJson(boost::json::value{{"k", "\xD0\xB0\n"}}), R"({"k":"\u0430\n"})");
}

TEST(JsonHelper, EnvelopeOfARequest) {
    Envelope envelope{Family::USER, 1023, ""};
    EXPECT_EQ(JsonHelper::ToJson(envelope), R"({"commandFamily":1,"command":1023,"data":""})");

    // A text argument is quoted inside data, and quoted again by the envelope.
    envelope.data = JsonHelper::ToJson("say \"hi\"");
    EXPECT_EQ(JsonHelper::ToJson(envelope),
              R"({"commandFamily":1,"command":1023,"data":"\"say \\\"hi\\\"\""})");

    // Reading the envelope undoes one level of quoting. The data field is still JSON text with its
    // own quotes, and a second reading would be needed to get the argument.
    const auto back = JsonHelper::ToObject<Envelope>(JsonHelper::ToJson(envelope));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->commandFamily, Family::USER);
    EXPECT_EQ(back->command, 1023);
    EXPECT_EQ(back->data, R"("say \"hi\"")");
}

// Numbers must not follow the machine's locale: the server always reads a dot.
class JsonHelperLocale : public testing::Test {
protected:
    // With this facet a stream would print 1234567.25 as 1.234.567,25, so both the decimal mark
    // and the grouping would show up in the output.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    void SetUp() override {
        // The earlier locale is kept for TearDown, since the global locale would otherwise leak
        // into the tests that follow.
        previous_ = std::locale::global(GermanOrComma());
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // also the C locale when the machine has it
    }
    void TearDown() override {
        std::locale::global(previous_);
        // Reset by its own call, because installing an unnamed C++ locale does not change the C
        // locale.
        std::setlocale(LC_NUMERIC, "C");
    }

    static std::locale GermanOrComma() {
        try {
            return std::locale("de_DE.UTF-8");
        } catch (const std::runtime_error&) {
            // Used when the machine lacks the German locale, so the test runs everywhere. The
            // locale owns the facet and deletes it, so the bare new does not leak.
            return std::locale(std::locale::classic(), new CommaDecimal);
        }
    }

    std::locale previous_;
};

TEST_F(JsonHelperLocale, FloatsKeepTheDot) {
    // Proves that the comma is in force; without it the checks below could pass under an ordinary
    // locale and show nothing.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    EXPECT_EQ(JsonHelper::ToJson(1234567.25), "1234567.25");
    EXPECT_EQ(JsonHelper::ToJson(0.5f), "0.5");
    EXPECT_EQ(JsonHelper::ToJson(Reward{"r", 1.75, {}}), R"({"name":"r","amount":1.75,"ids":[]})");
    // Reading is checked too: a parser that followed the locale would stop at the dot and give 3.
    EXPECT_EQ(JsonHelper::ToObject<Reward>(R"({"amount":3.5})")->amount, 3.5);
}

}  // namespace json_helper_test
