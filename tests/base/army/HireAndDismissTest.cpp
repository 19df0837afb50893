// The hire and dismiss popups on their real templates with the army window behind them in the popup queue,
// and the training progress of a trainable row.
#include "base/army/RemoveUnitScript.hpp"
#include "base/army/SingleArmyUnitScript.hpp"
#include "base/army/TrainingProgress.hpp"
#include "base/army/TrainingScript.hpp"
#include "base/army/TrainingUnit.hpp"
#include "core/state/DataScript.hpp"
#include "tests/base/army/ArmyWindowsFixture.hpp"

#include <cmath>

namespace ArmyTests {
namespace {

// The army type is 1, which is why the later requests for the army carry "1". Unit 4 with 12345
// soldiers is the same one the dismiss popup is opened for.
const char* ARMY_VIEW = R"({"type":20,"armyType":1,"currentArmyBalance":3,"maxArmyBalance":10,)"
                        R"("armyUnits":[{"id":4,"quantity":12345,"canRemove":true,"armyType":1}]})";

// Builds the server's view for the hire popup. The cost goes between the array brackets, so
// several prices must be joined with commas by the caller. The extra text lands right after the
// error number and must therefore begin with its own comma. The time is in milliseconds per unit:
// 60000 is one minute for each one hired.
std::string HireView(const std::string& cost, int error = 0, const std::string& extra = "") {
    return R"({"type":21,"unitId":7,"unitName":"Archer","unitImage":"u7","max":5,"time":60000,"armyType":1,)"
           R"("great":[{"name":"vs horse","value":"+20%"},{"name":"vs walls","value":"+5%"},{"name":"extra"}],)"
           R"("cost":{"stuffs":[)" +
           cost + R"(]},"error":)" + std::to_string(error) + extra + "}";
}
// One unit needs 150 and 400 are owned, so two units (300) can be paid for and three (450) cannot.
const char* WOOD = R"({"stuffType":0,"subType":"WOOD","value":150,"max":400,"url":"wood"})";
const char* ORE = R"({"stuffType":0,"subType":"ORE","value":20,"max":1000,"url":"ore"})";

class HireAndDismissTest : public ArmyWindowsFixture {
protected:
    // The army window is opened first so that each popup of a test has a window to replace and to
    // give way to again. The requests made while opening are taken out here, otherwise they would
    // turn up in the exact request lists the tests compare.
    void SetUp() override {
        ArmyWindowsFixture::SetUp();
        Receive(ARMY_COMMAND::GET_ARMY, ARMY_VIEW);
        ASSERT_NE(OnShow<Army::TrainingScript>(), nullptr) << LogText();
        TakeRequests();
    }
    void TearDown() override {
        // The stored action is kept outside the fixture and would outlive the test. Passing true
        // takes it out, so a test that stops half way leaves nothing for the next popup to run.
        DataScript::GetAction(Army::SingleArmyUnitScript::actionName, true);
        ArmyWindowsFixture::TearDown();
    }
    // May return null: the check here only records the failure, since a fatal assertion cannot be
    // used in a function that returns a value. Callers have to assert on the result before using
    // it.
    Army::SingleArmyUnitScript* OpenHire(const std::string& view) {
        Receive(ARMY_COMMAND::SINGLE_ARMY_UNIT, view);
        auto* popup = OnShow<Army::SingleArmyUnitScript>();
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Goes through the slider itself, so its range applies to the value, unlike a direct call of
    // OnValueChanged.
    static void Slide(const engine::Ref<engine::ui::Slider>& slider, float value) { slider->SetValue(value); }
};

// Needed amounts and training time grow with the chosen count, while the owned amount after the
// slash stays fixed.
TEST_F(HireAndDismissTest, PriceSlotsShowNeededOverOwnedInTheirColours) {
    auto* popup = OpenHire(HireView(std::string(WOOD) + "," + ORE));
    ASSERT_NE(popup, nullptr);
    auto* wood = popup->unitCost[0].Get();
    auto* ore = popup->unitCost[1].Get();
    ASSERT_TRUE(Shown(popup->unitCost[0]));
    ASSERT_TRUE(Shown(popup->unitCost[1]));
    struct Case {
        float slider;
        const char* wood;
        bool woodShort;
        const char* counter;
        const char* time;
    };
    // For 3 units: 3 * 150 = 450 wood against 400 owned, so the price counts as short, and 3 *
    // 60000 ms gives 00:03:00. A value of 2.9 is cut down to 2 and not rounded to 3, and it must
    // give the same texts as a plain 2.
    const Case cases[] = {
        {3, "450/400", true, "3", "00:03:00"},
        {2, "300/400", false, "2", "00:02:00"},
        {2.9F, "300/400", false, "2", "00:02:00"},
        {0, "0/400", false, "0", "00:00:00"},
    };
    for (const auto& c : cases) {
        // The handler is called directly so that the fraction reaches it unchanged, whatever the
        // slider would do with it.
        popup->OnValueChanged(c.slider);
        EXPECT_EQ(TextOf(wood->value), c.wood) << c.slider;
        EXPECT_EQ(wood->value->color(), c.woodShort ? wood->unactiveColor : wood->activeColor) << c.slider;
        EXPECT_EQ(TextOf(popup->counter), c.counter) << c.slider;
        EXPECT_EQ(TextOf(popup->timer), c.time) << c.slider;
        // The button depends on the count alone. At 3 the wood is short and its price changes
        // colour, yet the button stays usable.
        EXPECT_EQ(popup->hire->btn->interactable(), c.slider >= 1) << c.slider;
    }
    // The last case left the count at 0, so the ore price reads 0 needed of 1000 owned.
    EXPECT_EQ(TextOf(ore->value), "0/1000");
    // three strong points for two slots: two shown, the rest logged
    EXPECT_EQ(TextOf(popup->great[1]->value), "+5%");
    EXPECT_NE(LogText().find("3 strong points for 2 slots"), std::string::npos);
}

TEST_F(HireAndDismissTest, OnePriceShowsOneSlotAndErrorsPickTheirGroup) {
    struct Case {
        int error;
        bool hire, errors, full, resources;
    };
    // Error 0 shows the hire controls, 1 the message about a full army and 2 the one about
    // resources. An unknown number such as 9 shows neither group, so nothing can be hired on an
    // error this client cannot name.
    const Case cases[] = {
        {0, true, false, false, false},
        {1, false, true, true, false},
        {2, false, true, false, true},
        {9, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The popup is not closed between the passes. A message left on by error 1 would be caught
        // in the pass for error 2, where the full army text must be off again.
        auto* popup = OpenHire(HireView(WOOD, c.error));
        ASSERT_NE(popup, nullptr) << c.error;
        EXPECT_TRUE(popup->unitCost[0]->gameObject()->activeSelf()) << c.error;
        EXPECT_FALSE(popup->unitCost[1]->gameObject()->activeSelf()) << c.error;
        EXPECT_EQ(Shown(popup->hireContent.Get()), c.hire) << c.error;
        EXPECT_EQ(Shown(popup->errorContent.Get()), c.errors) << c.error;
        EXPECT_EQ(popup->armyFullError->activeSelf(), c.full) << c.error;
        EXPECT_EQ(popup->armyResourcesError->activeSelf(), c.resources) << c.error;
    }
}

// Key 1 belongs to the attack slot. The key "0x" begins with a digit, so a parser that stops at
// the first bad character would read it as 0; the health slot has to stay empty for it just as for
// "x".
TEST_F(HireAndDismissTest, PropertyKeysFillTheirSlotsOnly) {
    auto* popup = OpenHire(HireView(WOOD, 0,
                                    R"(,"unitProperties":{"1":{"name":"Attack","value":"12"},)"
                                    R"("7":{"name":"Luck","value":"1"},"x":{"name":"Junk","value":"?"},)"
                                    R"("0x":{"name":"Junk","value":"?"}})"));
    ASSERT_NE(popup, nullptr);
    auto* attack = popup->unitProperties.at(Army::UNIT_PROP_TYPE::OFFENCE).Get();
    auto* health = popup->unitProperties.at(Army::UNIT_PROP_TYPE::HEALTH).Get();
    EXPECT_EQ(TextOf(attack->name), "Attack");
    EXPECT_EQ(TextOf(attack->value), "12");
    // a key that is not a number is no HEALTH
    EXPECT_EQ(TextOf(health->name), "");
    EXPECT_NE(LogText().find("property key 'x' is not a number"), std::string::npos);
}

TEST_F(HireAndDismissTest, HiringSendsTheAmountAndBringsTheArmyWindowBack) {
    auto* popup = OpenHire(HireView(WOOD));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(OnShow<Army::TrainingScript>(), nullptr) << "the hire popup replaces the army window";
    Slide(popup->slider, 9);  // beyond the slider's top
    popup->hire->btn->InvokeAction();
    // The slider holds 9 down to its top of 5, so the request names unit 7, amount 5 and army type
    // 1. The request for the army must come second, since the lists are compared in order and the
    // fresh numbers should include the hire.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12002, "[7,5,1]"}, {12, 12000, "1"}}));
    // The popup queue needs time to bring the waiting window back after the hire popup closes.
    Settle();
    EXPECT_NE(OnShow<Army::TrainingScript>(), nullptr) << "the army window waited in the queue";
}

// HireUnits is called directly, past the button, so the conditions are proved to hold in the
// method too. The popup must also stay open, because nothing was ordered.
TEST_F(HireAndDismissTest, NothingChosenOrAnErrorHiresNothing) {
    for (int error : {0, 2}) {
        auto* popup = OpenHire(HireView(WOOD, error));
        ASSERT_NE(popup, nullptr);
        // With error 0 the count is the only obstacle, and with error 2 a count of 2 is chosen, so
        // the error is the only one.
        Slide(popup->slider, error == 0 ? 0.0F : 2.0F);
        popup->HireUnits();
        EXPECT_TRUE(TakeRequests().empty()) << error;
        EXPECT_EQ(OnShow<Army::SingleArmyUnitScript>(), popup) << error;
    }
    // negative numbers from the server leave an empty slider
    auto* popup = OpenHire(R"({"type":21,"unitId":7,"max":-3,"time":-10,"cost":{"stuffs":[]},"armyType":1})");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->slider->maxValue(), 0.0F);
    // The top is 0 because the negative maximum was raised to it. The slider cannot take the 1,
    // and the call below again finds nothing chosen.
    Slide(popup->slider, 1);
    popup->HireUnits();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_NE(LogText().find("negative maximum -3 or time -10"), std::string::npos);
}

TEST_F(HireAndDismissTest, BuyingResourcesAsksTheHirePopupAgainWhenItIsShownNext) {
    auto* popup = OpenHire(HireView(WOOD, 2));
    ASSERT_NE(popup, nullptr);
    popup->buyResourcesButton->InvokeAction();
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Sent{6, 6000, "2"}));
    // Passing false only looks at the action and leaves it stored, so the popup opened next can
    // still find it.
    ASSERT_TRUE(DataScript::GetAction(Army::SingleArmyUnitScript::actionName, false));
    // shown again (the shop went), it takes the stored action once
    auto* again = OpenHire(HireView(WOOD));
    ASSERT_NE(again, nullptr);
    // The stored action asks for unit 7 of army 1 again, which brings the popup numbers that
    // include what was bought.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12003, "[7,1]"}}));
    // The action must be gone after one use, or each later opening of the popup would send the
    // request once more.
    EXPECT_FALSE(DataScript::GetAction(Army::SingleArmyUnitScript::actionName, false));
}

TEST_F(HireAndDismissTest, DismissingSendsTheAmountThenAsksForTheArmy) {
    Receive(ARMY_COMMAND::REMOVE_UNIT,
            R"({"type":22,"unitId":4,"url":"u4","unitAmount":12345,"armyType":1})");
    auto* popup = OnShow<Army::RemoveUnitScript>();
    ASSERT_NE(popup, nullptr) << LogText();
    struct Case {
        float value;
        const char* counter;
        const char* left;
    };
    // What is left is the total minus the chosen amount: 12345 - 1234 = 11111. A counter of five
    // digits is cut to its first two and two dots, while the text for the rest keeps its full
    // number.
    const Case cases[] = {
        {0, "0", "(Останется 12345)"},
        {1234, "1234", "(Останется 11111)"},
        {12345, "12..", "(Останется 0)"},
    };
    for (const auto& c : cases) {
        popup->progress->SetValue(c.value);
        EXPECT_EQ(TextOf(popup->progressCounter), c.counter) << c.value;
        EXPECT_EQ(TextOf(popup->leftUnitsTip), c.left) << c.value;
    }
    popup->progress->SetValue(40);
    popup->confirmButton->InvokeAction();
    // Unit 4, amount 40, army type 1. The dismissal goes out before the request for the army, so
    // the answer can already reflect it.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12001, "[4,40,1]"}, {12, 12000, "1"}}));
    Settle();
    EXPECT_NE(OnShow<Army::TrainingScript>(), nullptr);
}

TEST_F(HireAndDismissTest, DismissingNoneOrANegativeAmountSendsNothing) {
    // With 3 soldiers the popup is left as it opened, with none chosen. With -2 there is no amount
    // that could be chosen at all.
    for (const char* amount : {"3", "-2"}) {
        Receive(ARMY_COMMAND::REMOVE_UNIT,
                std::string(R"({"type":22,"unitId":4,"unitAmount":)") + amount + R"(,"armyType":1})");
        auto* popup = OnShow<Army::RemoveUnitScript>();
        ASSERT_NE(popup, nullptr) << LogText();
        EXPECT_FALSE(popup->confirmButton->interactable()) << amount;
        // Called past the disabled button, to show that the method sends nothing for such an
        // amount either.
        popup->RemoveUnit();
        EXPECT_TRUE(TakeRequests().empty()) << amount;
        Settle();
    }
}

// Both times are in the same unit, and the expected value is the share already done, from 0 to 1.
struct ProgressCase {
    std::int64_t timeLeft;
    std::int64_t totalTime;
    float expected;
};

TEST(TrainingProgressValue, TotalOfZeroOrLessIsDone) {
    // With 30 of 120 left the share is 1 - 30/120 = 0.75. With 500 of 100 left the plain formula
    // gives -4, which is held at 0. A total of 0 or -1 counts as done whatever time is left.
    const ProgressCase cases[] = {
        {30, 120, 0.75F}, {0, 120, 1.0F}, {120, 120, 0.0F}, {0, 0, 1.0F},
        {5, 0, 1.0F},     {5, -1, 1.0F},  {500, 100, 0.0F},
    };
    for (const auto& c : cases) {
        const float value = Army::TrainingProgress::Progress(c.timeLeft, c.totalTime);
        EXPECT_FALSE(std::isnan(value));
        EXPECT_FLOAT_EQ(value, c.expected) << c.timeLeft << "/" << c.totalTime;
    }
}

TEST_F(HireAndDismissTest, TrainingRowCountsDownAndKeepsItsCountdownForTheSameAmount) {
    // Builds an army view with one trainable unit. The times are in milliseconds, and the current
    // and maximum amounts are what decides whether a later view belongs to the same running order.
    const auto view = [](int current, int max, std::int64_t left, std::int64_t total, bool active) {
        return std::string(
                   R"({"type":20,"armyType":1,"trainingUnits":[{"id":7,"armyType":1,"progressView":)") +
               R"({"currentAmount":)" + std::to_string(current) + R"(,"maxAmount":)" + std::to_string(max) +
               R"(,"timeLeft":)" + std::to_string(left) + R"(,"totalTime":)" + std::to_string(total) +
               R"(,"active":)" + (active ? "true" : "false") + "}}]}";
    };
    Receive(ARMY_COMMAND::GET_ARMY, view(1, 4, 3000, 4000, true));
    auto* window = OnShow<Army::TrainingScript>();
    ASSERT_NE(window, nullptr);
    auto* row = window->trainingUnitsContent->children().back()->GetComponent<Army::TrainingUnit>();
    auto* progress = row->trainingProgress.Get();
    EXPECT_TRUE(Shown(progress->progressParent.Get()));
    // 3000 of 4000 ms are left, so a quarter of the bar is filled.
    EXPECT_FLOAT_EQ(progress->progressBar->normalizedValue(), 0.25F);
    EXPECT_EQ(TextOf(progress->progressQuantity), "1/4");
    Frame(1.0);
    const std::string running = TextOf(progress->progressTime);
    EXPECT_EQ(running, "00:00:01");
    // the same running amount: the countdown goes on from where it was
    Receive(ARMY_COMMAND::UPDATE_ARMY, view(1, 4, 9000, 9000, true));
    EXPECT_EQ(TextOf(progress->progressTime), running);
    EXPECT_TRUE(progress->IsCounting());
    // Together with the frame above this makes five seconds, more than the 3 the countdown began
    // with and fewer than the 9 of the update. It would still be counting below if the update had
    // restarted it.
    for (int i = 0; i < 4; ++i) {
        Frame(1.0);
    }
    EXPECT_FALSE(progress->IsCounting());
    EXPECT_TRUE(Shown(progress->progressParent.Get())) << "1 of 4 done: the order goes on";

    // an order without a count and a total of 0: a full bar, no count, no division by zero
    Receive(ARMY_COMMAND::UPDATE_ARMY, view(2, 0, 0, 0, false));
    EXPECT_FLOAT_EQ(progress->progressBar->normalizedValue(), 1.0F);
    EXPECT_FALSE(Shown(progress->progressQuantity));
    EXPECT_EQ(TextOf(progress->progressTime), "");
}

}  // namespace
}  // namespace ArmyTests
