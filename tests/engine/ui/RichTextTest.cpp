#include "engine/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::FontStyle;
using engine::TextRun;
using engine::ui::RichText;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

TextRun MakeRun(const char* text, Color color = kWhite, int size = 20, FontStyle style = FontStyle::NORMAL) {
    return {text, color, size, style};
}

const Case kCases[] = {
    {"Plain", "Hello", {MakeRun("Hello")}},
    {"Bold", "a<b>b</b>c", {MakeRun("a"), MakeRun("b", kWhite, 20, FontStyle::BOLD), MakeRun("c")}},
    {"ColourSixDigits", "<color=#FF0000>red</color> rest", {MakeRun("red", kRed), MakeRun(" rest")}},
    {"ColourWithAlpha", "<color=#00FF0080>x</color>", {MakeRun("x", kHalfGreen)}},
    {"ColourName", "<color=red>x</color>", {MakeRun("x", kRed)}},
    {"Size", "<size=30>big</size>small", {MakeRun("big", kWhite, 30), MakeRun("small")}},
    {"Nested",
     "<b><color=#FF0000>A<size=10>B</size></color>C</b>",
     {MakeRun("A", kRed, 20, FontStyle::BOLD), MakeRun("B", kRed, 10, FontStyle::BOLD),
      MakeRun("C", kWhite, 20, FontStyle::BOLD)}},
    {"ItalicAndBold", "<i><b>x</b></i>", {MakeRun("x", kWhite, 20, FontStyle::BOLD_AND_ITALIC)}},
    {"UnclosedTagLastsToTheEnd", "<b>bold", {MakeRun("bold", kWhite, 20, FontStyle::BOLD)}},
    {"Cyrillic", "<color=#FF0000>Привет</color>, мир", {MakeRun("Привет", kRed), MakeRun(", мир")}},
    // Malformed markup is shown as written.
    {"BadColourShownAsText", "<color=#GG0000>x</color>", {MakeRun("<color=#GG0000>x</color>")}},
    {"ShortColourShownAsText", "<color=#FFF>x", {MakeRun("<color=#FFF>x")}},
    {"UnknownTagShownAsText", "<blink>x</blink>", {MakeRun("<blink>x</blink>")}},
    {"CloseWithoutOpenShownAsText", "x</b>", {MakeRun("x</b>")}},
    {"MissingBracketShownAsText", "a <b x", {MakeRun("a <b x")}},
    {"LessThanInText", "1 < 2 <b>3</b>", {MakeRun("1 < 2 "), MakeRun("3", kWhite, 20, FontStyle::BOLD)}},
    {"BadSizeShownAsText", "<size=abc>x</size>", {MakeRun("<size=abc>x</size>")}},
    {"ZeroSizeShownAsText", "<size=0>x", {MakeRun("<size=0>x")}},
    {"Empty", "", {}},
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, Runs) {
    const auto& c = GetParam();
    const auto runs = RichText::Parse(c.text, MakeRun("", kWhite, 20));
    ASSERT_EQ(runs.size(), c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.expected[i].text) << i;
        EXPECT_EQ(runs[i].size, c.expected[i].size) << i;
        EXPECT_EQ(runs[i].style, c.expected[i].style) << i;
        EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-3) << i;
        EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-3) << i;
        EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-3) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RichTextParse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStrip, RemovesOnlyTagsThatParse) {
    EXPECT_EQ(RichText::StripTags("<b>1</b> < <color=#12>2"), "1 < <color=#12>2");
}

}  // namespace
