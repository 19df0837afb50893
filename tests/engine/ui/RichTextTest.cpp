/*
 * Checks how RichText splits marked-up text into styled runs, strips tags, collects link addresses
 * and counts the characters shown. A table pairs inputs with the runs expected from them, and one
 * parameterised test parses each input and compares field by field. Smaller tests cover what that
 * table does not reach: the list of addresses, the log line for an unknown font and the counts.
 * The table uses a font registered while the globals are being initialised, so the order of the
 * globals matters.
 */
#include "engine/ui/RichText.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/FontLibrary.hpp"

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
// The alpha byte 0x80 is 128, so the parsed alpha is 128 / 255, about 0.502 rather than exactly
// one half.
constexpr Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. An empty expected list means that the text gives no runs at all.
struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

// The defaults equal the base run that the parse test passes in, so a table row spells out just
// what its tags change. A link of -1 marks text outside a link.
TextRun MakeRun(const char* text, Color color = kWhite, int size = 20, FontStyle style = FontStyle::NORMAL,
                int font = 0, int link = -1) {
    return {text, color, size, style, font, link};
}

// Must stay above kCases: globals in one source file are initialised from top to bottom, and a
// table built first would read 0 here, the index of the base font.
const int kSerif = engine::FontLibrary::RegisterFont("Test.Fonts/Serif Readable",
                                                     "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");

TextRun Linked(const char* text, int link, Color color = kWhite) {
    return MakeRun(text, color, 20, FontStyle::NORMAL, 0, link);
}

// In the Nested row A is red and bold, B adds size 10, and closing size and colour brings C back
// to white and 20 while bold is still open. An unknown font drops its tags but leaves the style
// alone, so x and y join into one run "xy". Where an opening tag is rejected, its closing tag
// stays as text too, and the whole input comes out as a single run.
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
    // Font assets, quoted as the server and the screens write them, or bare.
    {"FontQuoted",
     "a<font=\"Test.Fonts/Serif Readable\">b</font>c",
     {MakeRun("a"), MakeRun("b", kWhite, 20, FontStyle::NORMAL, kSerif), MakeRun("c")}},
    {"FontBareWithColour",
     "<font=Test.Fonts/Serif Readable><color=#FF0000>01:02:03</color></font>",
     {MakeRun("01:02:03", kRed, 20, FontStyle::NORMAL, kSerif)}},
    {"UnknownFontKeepsTheTextInItsFont", "<font=\"Nobody/Knows\">x</font>y", {MakeRun("xy")}},
    {"EmptyFontShownAsText", "<font=>x</font>", {MakeRun("<font=>x</font>")}},
    {"HalfQuotedFontShownAsText", "<font=\"Serif>x", {MakeRun("<font=\"Serif>x")}},
    // Links: each opening counts one link; runs inside carry its index.
    {"Link",
     "see <link=\"https://example.org/a\">the news</link>!",
     {MakeRun("see "), Linked("the news", 0), MakeRun("!")}},
    {"TwoLinksWithColour",
     "<link=http://a><color=red>A</color></link> <link='http://b'>B</link>",
     {Linked("A", 0, kRed), MakeRun(" "), Linked("B", 1)}},
    {"LinkWithoutAddressShownAsText", "<link>x</link>", {MakeRun("<link>x</link>")}},
    {"EmptyLinkShownAsText", "<link=\"\">x</link>", {MakeRun("<link=\"\">x</link>")}},
    {"UnclosedLinkLastsToTheEnd", "<link=http://a>x y", {Linked("x y", 0)}},
    {"TagValueOnBoldShownAsText", "<b=1>x</b>", {MakeRun("<b=1>x</b>")}},
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, Runs) {
    const auto& c = GetParam();
    // The base run's own text is empty; its other fields style whatever lies outside the tags.
    const auto runs = RichText::Parse(c.text, MakeRun("", kWhite, 20));
    // This must stop the test on a mismatch, because the loop uses one index for both vectors.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.expected[i].text) << i;
        EXPECT_EQ(runs[i].size, c.expected[i].size) << i;
        EXPECT_EQ(runs[i].style, c.expected[i].style) << i;
        // Colours come from bytes divided by 255, so neighbouring values differ by about 0.0039.
        // The tolerance forgives rounding but still catches a colour that is one step off.
        EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-3) << i;
        EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-3) << i;
        EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-3) << i;
        EXPECT_EQ(runs[i].font, c.expected[i].font) << i;
        EXPECT_EQ(runs[i].link, c.expected[i].link) << i;
    }
}

// Instances are named after their rows, so a failure reads Table/RichTextParse.Runs/Nested instead
// of ending in a number.
INSTANTIATE_TEST_SUITE_P(Table, RichTextParse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bold pair is removed, the lone < opens no tag, and a colour of two digits is too short to
// parse, so both of these stay in the result.
TEST(RichTextStrip, RemovesOnlyTagsThatParse) {
    EXPECT_EQ(RichText::StripTags("<b>1</b> < <color=#12>2"), "1 < <color=#12>2");
}

// The third tag has an empty address and is treated as text, so it adds no entry. That keeps
// positions in this list equal to the link indexes in the runs.
TEST(RichTextLinks, AddressesInTheOrderTheyOpen) {
    std::vector<std::string> links;
    RichText::Parse("<link=\"https://a.org\">a</link> <link=mailto:x@y>b</link> <link=>c</link>", MakeRun(""),
                    &links);
    EXPECT_EQ(links, (std::vector<std::string>{"https://a.org", "mailto:x@y"}));
}

TEST(RichTextFonts, AnUnknownFontAssetIsReportedOnce) {
    // The capture has to exist before the first parse, or the one report would be missed.
    engine::LogCapture log;
    RichText::Parse("<font=Missing/Face>a</font><font=Missing/Face>b</font>", MakeRun(""));
    // A second call shows that the record of reported fonts outlives a single parse. Another test
    // using the same font name earlier in the process could therefore bring the count to 0.
    RichText::Parse("<font=Missing/Face>c</font>", MakeRun(""));
    EXPECT_EQ(log.Count("Missing/Face"), 1u);
}

// The colour row counts 6 letters, a space and 4 letters, which makes 11. An unknown tag is shown
// as text, so all 7 characters of it count. The literal with stray bytes is split in two because a
// hex escape would otherwise take the following b as another digit.
struct CountCase {
    const char* text;
    size_t characters;
};

// Truncations count what the player sees: letters, not bytes or tags.
const CountCase kCounts[] = {
    {"", 0},
    {"Topic", 5},
    {"Привет, мир", 11},
    {"<b>Жёлтый</b> <color=#FFA523FF>цвет</color>", 11},
    {"1 < 2", 5},
    {"<blink>", 7},
    {"\xF0\x9F\x98\x80!", 2},      // a four-byte character
    {"a\xFF\xFE" "b", 4},            // each stray byte counts as the one replacement it shows as
    {"\xD0", 1},                     // a character cut in the middle of its bytes
};

TEST(RichTextCount, CharactersShown) {
    for (const auto& c : kCounts) {
        EXPECT_EQ(RichText::CharacterCount(c.text), c.characters) << c.text;
    }
}

}  // namespace
