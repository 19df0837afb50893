/*
 * Checks how amounts of stuff become text and colour, and how stuff records are read from and
 * written to JSON. The fixture installs a source of owned amounts that answers from a map keyed by
 * full stuff name, and captures the log so that failed lookups can be counted. A table of cases
 * drives the formatted text, while separate tests cover colour alone, failed lookups and a label.
 * The source is shared by the whole helper, so each fixture sets it at the start and removes it at
 * the end.
 */
#include "framework/stuff/StuffHelper.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/net/JsonHelper.hpp"
#include "core/records/StuffKitView.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"

namespace {

using VT = StuffHelper::STUFF_VIEW_TYPE;

// Red marks a left amount smaller than the right one, green the rest. The label test writes the
// same colours as fractions: D8 and 2E are 216 and 46, 30 and 8A are 48 and 138.
constexpr const char* kRed = "<color=#D82E00FF>";
constexpr const char* kGreen = "<color=#308A00FF>";

StuffView MakeStuff(STUFF_TYPE type, std::string sub, std::int64_t value, std::int64_t max) {
    StuffView view;
    view.stuffType = type;
    view.subType = std::move(sub);
    view.value = value;
    view.max = max;
    return view;
}

StuffView Wood(std::int64_t value, std::int64_t max) {
    return MakeStuff(STUFF_TYPE::RESOURCES, "WOOD", value, max);
}

// Owned amounts as the data store files them: by full stuff name.
class StuffHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // Answers with a pair: whether the amount is known, and the amount. A name not in the map
        // gives (false, -1); a negative entry also counts as unknown but keeps its number, so -5
        // gives (false, -5).
        StuffHelper::SetOwnedAmountSource([this](const Stuff& stuff) {
            const auto it = owned.find(StuffHelper::GetFullStaffName(stuff));
            return it == owned.end() ? std::pair<bool, std::int64_t>(false, -1)
                                     : std::pair<bool, std::int64_t>(it->second >= 0, it->second);
        });
    }
    void TearDown() override {
        // The source captured this fixture's pointer, so it has to be removed before the fixture
        // is gone.
        StuffHelper::SetOwnedAmountSource(nullptr);
        engine::Runtime::Shutdown();
    }

    // Tests may change these entries after SetUp, because the source reads the map anew at each
    // lookup.
    std::map<std::string, std::int64_t> owned{{"RESOURCES_WOOD", 250}, {"GOLD", 12345}};
    engine::LogCapture log;
};

struct NameCase {
    STUFF_TYPE type;
    const char* subType;
    const char* expected;
};

// Only RESOURCES takes the sub type, after an underscore that stays even when the sub type is
// empty. Other types ignore it, and a value with no enumerator is written as its number, such as
// 42 or -1.
TEST(StuffFullName, IsTheTypeNameAndForResourcesTheSubType) {
    const NameCase cases[] = {
        {STUFF_TYPE::RESOURCES, "ORE", "RESOURCES_ORE"},
        {STUFF_TYPE::RESOURCES, "", "RESOURCES_"},
        {STUFF_TYPE::GOLD, "ORE", "GOLD"},
        {STUFF_TYPE::VIP_POINT, "", "VIP_POINT"},
        {STUFF_TYPE::ENCHANT_SCROLLS, "x", "ENCHANT_SCROLLS"},
        {STUFF_TYPE::SHIELD, "", "SHIELD"},
        {static_cast<STUFF_TYPE>(42), "ORE", "42"},
        {static_cast<STUFF_TYPE>(-1), "", "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StuffHelper::GetFullStaffName(Stuff(c.type, c.subType)), c.expected) << c.expected;
    }
}

// The name serves as the key for owned amounts, so two records of the same stuff must give one
// name whatever their value and max.
TEST(StuffFullName, IgnoresTheAmounts) {
    EXPECT_EQ(StuffHelper::GetFullStaffName(Wood(1, 2)), StuffHelper::GetFullStaffName(Wood(900, -1)));
}

struct FormatCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Its value and max are the numbers of the layout. A max of -1 means no capacity and drops the
    // "/max" part, while 0 is a real capacity: 1500 gives "1500" with -1 and "1500/0" with 0.
    StuffView stuff;
    // Chooses the pair that is shown and compared: value and max, owned and max, or owned and
    // value. DEFAULT and X_VIEW show the value alone, and an unknown layout gives empty text
    // without colour tags.
    VT type;
    // Shortens each number by itself: 12345 becomes "12.3K" and 123456 "123K", but 9000 stays as
    // it is, so one text can read "9000/12K".
    bool shorten;
    // Wraps the whole text in one colour tag: 10/11 is red, 250/250 is green. Layouts with a
    // single number ignore it.
    bool colored;
    // Puts max in the place of the owned amount. CURRENT_SLASH_MAX then compares max with itself
    // and is green, while CURRENT_SLASH_VALUE with max 9000 and value 12000 is red.
    bool useMax;
    std::string expected;
};

// Joins the fixture to the parameters, so each case runs with the owned amounts in place.
class StuffAmountText : public StuffHelperTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(StuffAmountText, FollowsTheLayout) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(StuffHelper::GetFormattedStuffAmount(c.stuff, c.type, c.shorten, c.colored, c.useMax),
              c.expected);
}

// Owned: RESOURCES_WOOD 250, GOLD 12345.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StuffAmountText,
    testing::Values(
        FormatCase{"DefaultPlain", Wood(123456, 5), VT::DEFAULT, false, false, false, "123456"},
        FormatCase{"DefaultShort", Wood(123456, 5), VT::DEFAULT, true, false, false, "123K"},
        FormatCase{"DefaultNeverColored", Wood(1, 500), VT::DEFAULT, false, true, false, "1"},
        FormatCase{"XView", Wood(12345, 0), VT::X_VIEW, true, false, false, "x12.3K"},
        FormatCase{"XViewNegative", Wood(-7, 0), VT::X_VIEW, false, false, false, "x-7"},
        FormatCase{"ValueSlashMaxNoCapacity", Wood(1500, -1), VT::VALUE_SLASH_MAX, false, false, false,
                   "1500"},
        FormatCase{"ValueSlashMaxZero", Wood(1500, 0), VT::VALUE_SLASH_MAX, false, false, false, "1500/0"},
        FormatCase{"ValueSlashMaxColoredShort", Wood(10, 11), VT::VALUE_SLASH_MAX, false, true, false,
                   std::string(kRed) + "10/11</color>"},
        FormatCase{"ValueSlashMaxNoCapacityGreen", Wood(1500, -1), VT::VALUE_SLASH_MAX, false, true, false,
                   std::string(kGreen) + "1500</color>"},
        FormatCase{"CurrentSlashMaxOwned", Wood(0, 1000), VT::CURRENT_SLASH_MAX, false, false, false,
                   "250/1000"},
        FormatCase{"CurrentSlashMaxNoCapacity", Wood(0, -1), VT::CURRENT_SLASH_MAX, false, false, false,
                   "250"},
        FormatCase{"CurrentSlashMaxShortRed", Wood(0, 1000), VT::CURRENT_SLASH_MAX, false, true, false,
                   std::string(kRed) + "250/1000</color>"},
        FormatCase{"CurrentSlashMaxWithMaxAlwaysGreen", Wood(0, 70000), VT::CURRENT_SLASH_MAX, true, true,
                   true, std::string(kGreen) + "70K/70K</color>"},
        FormatCase{"CurrentSlashValueBothPartsAlways", Wood(300, -1), VT::CURRENT_SLASH_VALUE, false, false,
                   false, "250/300"},
        FormatCase{"CurrentSlashValueEnough", Wood(250, -1), VT::CURRENT_SLASH_VALUE, false, true, false,
                   std::string(kGreen) + "250/250</color>"},
        FormatCase{"CurrentSlashValueMaxAsCurrentRed", Wood(12000, 9000), VT::CURRENT_SLASH_VALUE, true, true,
                   true, std::string(kRed) + "9000/12K</color>"},
        FormatCase{"CurrentSlashValueMaxAsCurrentPlain", Wood(12000, 9000), VT::CURRENT_SLASH_VALUE, false,
                   false, true, "9000/12000"},
        // compared on the full numbers: 12345 owned is less than 12346 though both read 12.3K
        FormatCase{"ComparedUnshortened", MakeStuff(STUFF_TYPE::GOLD, "", 12346, 0), VT::CURRENT_SLASH_VALUE,
                   true, true, false, std::string(kRed) + "12.3K/12.3K</color>"},
        FormatCase{"UnknownLayoutEmpty", Wood(5, 5), static_cast<VT>(5), false, false, false, ""},
        FormatCase{"UnknownLayoutStaysUntagged", Wood(5, 5), static_cast<VT>(9), true, true, false, ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST_F(StuffHelperTest, ColoredStringWrapsAnyTextByTheLayoutsAmounts) {
    // The three amounts differ, so the colour tells which two were compared: owned 250 against max
    // 200 is green, 250 against value 300 is red, max 200 against 300 is red, and value 300
    // against 200 is green.
    const StuffView stuff = Wood(300, 200);  // owned 250
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::CURRENT_SLASH_MAX, false),
              std::string(kGreen) + "a</color>");
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::CURRENT_SLASH_VALUE, false),
              std::string(kRed) + "a</color>");
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::CURRENT_SLASH_VALUE, true),
              std::string(kRed) + "a</color>");
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::VALUE_SLASH_MAX, false),
              std::string(kGreen) + "a</color>");
    // These layouts have nothing to compare, so the text comes back without a tag.
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::DEFAULT, false), "a");
    EXPECT_EQ(StuffHelper::GetColoredString("a", stuff, VT::X_VIEW, false), "a");
}

TEST_F(StuffHelperTest, UnknownOwnedAmountIsLoggedAndReadsMinusOne) {
    const StuffView ore = MakeStuff(STUFF_TYPE::RESOURCES, "ORE", 500, -1);
    EXPECT_EQ(StuffHelper::GetCurrentStuffAmount(ore), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get resource: RESOURCES_ORE"));

    // Cleared so that the count below covers only the formatting call. The -1 is then used like
    // any amount: it is shown as it is, and being less than 500 makes the text red.
    log.Clear();
    EXPECT_EQ(StuffHelper::GetFormattedStuffAmount(ore, VT::CURRENT_SLASH_VALUE, false, true, false),
              std::string(kRed) + "-1/500</color>");
    // looked up once for the text and its colour
    EXPECT_EQ(log.Count("Can`t get resource: RESOURCES_ORE"), 1u);
}

// The source calls -5 unknown, which logs the error, yet the number it gave is returned and not
// replaced by -1.
TEST_F(StuffHelperTest, NegativeStoredAmountIsLoggedAndKept) {
    owned["HERO"] = -5;
    EXPECT_EQ(StuffHelper::GetCurrentStuffAmount(Stuff(STUFF_TYPE::HERO, "")), -5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get resource: HERO"));
}

TEST_F(StuffHelperTest, KnownAmountsAndLayoutsWithoutOwnedAmountLogNothing) {
    EXPECT_EQ(StuffHelper::GetCurrentStuffAmount(Wood(0, 0)), 250);
    // Zero is a known amount: owning none of a listed stuff is not an error.
    owned["GOLD"] = 0;
    EXPECT_EQ(StuffHelper::GetCurrentStuffAmount(Stuff(STUFF_TYPE::GOLD, "")), 0);
    // a reward of a stuff the inventory never lists needs no owned amount
    StuffHelper::GetFormattedStuffAmount(MakeStuff(STUFF_TYPE::SHIELD, "", 1, -1), VT::X_VIEW, true, true,
                                         false);
    EXPECT_FALSE(log.Contains("Can`t get resource"));
}

TEST_F(StuffHelperTest, NoSourceKnowsNoStuff) {
    // Without a source even wood, which the map does list, reads -1 and logs the error.
    StuffHelper::SetOwnedAmountSource(nullptr);
    EXPECT_EQ(StuffHelper::GetCurrentStuffAmount(Wood(0, 0)), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get resource: RESOURCES_WOOD"));
}

struct LabelCase {
    const char* name;
    Stuff stuff;
    // Compared with the stuff's value. A -1 here makes the helper look up the owned amount, so
    // wood shows "250/100".
    std::int64_t current;
    const char* text;
    bool shortColor;
};

TEST_F(StuffHelperTest, LabelAmountIsCurrentSlashValueColouredItself) {
    Stuff price(STUFF_TYPE::RESOURCES, "WOOD");
    price.value = 100;
    Stuff big(STUFF_TYPE::GOLD, "");
    big.value = 1234567;
    const LabelCase cases[] = {
        {"Equal", price, 100, "100/100", false},
        {"OneLess", price, 99, "99/100", true},
        {"More", price, 101, "101/100", false},
        {"NegativeMeansOwned", price, -1, "250/100", false},
        {"NeverShortened", big, 1234566, "1234566/1234567", true},
    };
    // One label serves all cases, so each call must replace both the text and the colour left by
    // the case before.
    auto* label = engine::SceneObject::Create("Amount")->AddComponent<engine::ui::Label>();
    for (const auto& c : cases) {
        StuffHelper::SetStuffAmount(*label, c.stuff, c.current);
        EXPECT_EQ(label->text(), c.text) << c.name;
        const engine::Color expected = c.shortColor ? engine::Color{216 / 255.0f, 46 / 255.0f, 0, 1}
                                                    : engine::Color{48 / 255.0f, 138 / 255.0f, 0, 1};
        EXPECT_EQ(label->color(), expected) << c.name;
        // The colour is set on the label itself; a tag in the text would mean it had been applied
        // there as well.
        EXPECT_EQ(label->text().find('<'), std::string::npos) << c.name;
    }
}

TEST(StuffRecords, KitDecodesExactAmountsUnknownKindsAndMissingParts) {
    const auto kit = JsonHelper::ToObject<StuffKitView>(
        R"({"stuffs":[{"stuffType":0,"subType":"ORE","value":9007199254740993,"max":-1,"url":"ab%b%s%1#ore",)"
        R"("stuffName":"\u0420\u0443\u0434\u0430","stuffDesc":"","extra":1},)"
        R"({"stuffType":9,"value":-9223372036854775808},{}]})");
    ASSERT_NE(kit, nullptr);
    // Stops the test here if the size is wrong, since the lines below index the list.
    ASSERT_EQ(kit->stuffs.size(), 3u);
    // This is 2 to the power 53 plus 1, which a double cannot hold, so the amount must be read as
    // an integer all the way.
    EXPECT_EQ(kit->stuffs[0].value, 9007199254740993);
    EXPECT_EQ(kit->stuffs[0].max, -1);
    EXPECT_EQ(kit->stuffs[0].stuffName, "Руда");
    EXPECT_EQ(kit->stuffs[0].url, "ab%b%s%1#ore");
    // A type number with no enumerator is kept, so the record still has a usable name, "9".
    EXPECT_EQ(static_cast<int>(kit->stuffs[1].stuffType), 9);
    EXPECT_EQ(kit->stuffs[1].value, INT64_MIN);
    EXPECT_EQ(StuffHelper::GetFullStaffName(kit->stuffs[1]), "9");
    // An empty object still makes an entry, with type 0 and amount 0.
    EXPECT_EQ(kit->stuffs[2].stuffType, STUFF_TYPE::RESOURCES);
    EXPECT_EQ(kit->stuffs[2].value, 0);

    // A missing list and a null list both give an empty one, while a null document gives no object
    // at all.
    EXPECT_TRUE(JsonHelper::ToObject<StuffKitView>("{}")->stuffs.empty());
    EXPECT_TRUE(JsonHelper::ToObject<StuffKitView>(R"({"stuffs":null})")->stuffs.empty());
    EXPECT_EQ(JsonHelper::ToObject<StuffKitView>("null"), nullptr);
}

// The text is compared as a whole, so the order of the keys counts, and empty strings are written
// rather than left out.
TEST(StuffRecords, ViewIsWrittenBaseFirst) {
    StuffView view = Wood(5, 10);
    view.url = "u";
    EXPECT_EQ(
        JsonHelper::ToJson(view),
        R"({"stuffType":0,"subType":"WOOD","value":5,"max":10,"url":"u","stuffName":"","stuffDesc":""})");
}

}  // namespace
