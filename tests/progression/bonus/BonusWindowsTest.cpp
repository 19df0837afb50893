// The daily and weekly bonus windows on their real templates: card states, collecting, the countdown, the
// weekly main reward, and views the windows cannot show.
#include "progression/bonus/BonusCommand.hpp"
#include "progression/bonus/DailyProgressiveBonusItemScript.hpp"
#include "progression/bonus/DailyProgressiveBonusScript.hpp"
#include "progression/bonus/WeeklyBonusPopupScript.hpp"
#include "tests/progression/ProgressionFixture.hpp"

namespace BonusTests {
namespace {

using Card = Bonus::DailyProgressiveBonusItemScript;
using ProgressionTest::Sent;

// One card: value 0 = collected.
std::string Reward(int id, int value, bool can, const std::string& url = "gold") {
    // The name is the letter R and the id, so a test can tell which entry a text came from: id 206
    // shows as R206.
    return R"({"stuffType":1,"value":)" + std::to_string(value) + R"(,"url":")" + url + R"(","stuffName":"R)" +
           std::to_string(id) + R"(","canGetReward":)" + (can ? "true" : "false") + R"(,"id":)" + std::to_string(id) + "}";
}

// Takes entries that are already JSON and puts a comma before each one but the first, so an empty
// list gives a valid empty array. The time left is in milliseconds: 60000 runs out within the 61
// seconds a test below lets pass.
std::string Daily(const std::vector<std::string>& rewards, std::int64_t next) {
    std::string list;
    for (const auto& r : rewards) {
        list += (list.empty() ? "" : ",") + r;
    }
    return R"({"type":26,"rewards":[)" + list + R"(],"nextBonusTimeLeft":)" + std::to_string(next) + "}";
}

// Entries have the ids 200 upwards. The first two are collected, the third can be collected today,
// and the seventh, id 206, is the main reward, open when mainToday is set. With six entries there
// is no main reward and the flag has no effect.
std::string Weekly(int entries, bool mainToday) {
    std::string list;
    for (int i = 0; i < entries; ++i) {
        list += (list.empty() ? "" : ",") + Reward(200 + i, i < 2 ? 0 : 100, i == 2 || (i == 6 && mainToday));
    }
    return R"({"type":35,"stuff":[)" + list + "]}";
}

TEST(BonusCard, IconFitsTheBoxAndNeverGrows) {
    struct Case {
        float w, h, scale;
    };
    // The expected values fit a box of 150 by 150, with the tighter side deciding: 300 x 200 gives
    // 150/300 = 0.5 and 200 x 600 gives 150/600 = 0.25. For 100 x 120 the ratio would be 1.25,
    // which is held at 1.
    for (const Case& c : {Case{300, 200, 0.5F}, Case{100, 120, 1}, Case{150, 150, 1}, Case{200, 600, 0.25F}}) {
        EXPECT_FLOAT_EQ(Card::IconScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
    }
}

class BonusWindowsTest : public ProgressionTest::ProgressionFixture {
protected:
    // Plays the server's answer into the buffer and returns the window it opened. The result is
    // null when the view was refused, so callers check it before use.
    Bonus::DailyProgressiveBonusScript* ShowDaily(const std::string& view) {
        Receive(bonus, static_cast<int>(BONUS_COMMAND::GET_DAILY_BONUS_INFO), view);
        return OnShow<Bonus::DailyProgressiveBonusScript>();
    }
    Bonus::WeeklyBonusPopupScript* ShowWeekly(const std::string& view) {
        Receive(bonus, static_cast<int>(BONUS_COMMAND::GET_WEEKLY_BONUS_INFO), view);
        return OnShow<Bonus::WeeklyBonusPopupScript>();
    }
    // Days below collected have the value 0, and day i otherwise is worth 100 * (i + 1) under the
    // id 101 + i. Week(3, 3) thus has three collected days, then id 104 worth 400 and open, then
    // three to come. A collectable of -1 matches no day.
    static std::vector<std::string> Week(int collected, int collectable) {
        std::vector<std::string> r;
        for (int i = 0; i < 7; ++i) {
            r.push_back(Reward(101 + i, i < collected ? 0 : 100 * (i + 1), i == collectable, i == 3 ? "big" : "gold"));
        }
        return r;
    }
};

TEST_F(BonusWindowsTest, DailyCardsShowTheirStateAndTheCollectableOneCollects) {
    // Registered before the window opens, because the fourth card asks for it by the name "big".
    // Its width of 300 is what leads to the scale of 0.5 checked below.
    sprites->sprites["big"] = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(300, 200, "big"));
    auto* window = ShowDaily(Daily(Week(3, 3), 60000));
    ASSERT_NE(window, nullptr) << LogText();
    ASSERT_EQ(window->cardScripts.size(), 7u);
    const std::vector<Card::State> expected{Card::State::COLLECTED,   Card::State::COLLECTED, Card::State::COLLECTED,
                                            Card::State::COLLECTABLE, Card::State::NOT_YET,   Card::State::NOT_YET,
                                            Card::State::NOT_YET};
    for (size_t i = 0; i < 7; ++i) {
        auto* card = window->cardScripts[i].Get();
        EXPECT_EQ(card->state(), expected[i]) << "card " << i;
        EXPECT_EQ(Shown(card->completedGO), i < 3) << "card " << i;
        EXPECT_EQ(Shown(card->shineGO), i == 3) << "card " << i;
        EXPECT_EQ(card->button->interactable(), i == 3) << "card " << i;
    }
    auto* collectable = window->cardScripts[3].Get();
    EXPECT_EQ(TextOf(collectable->amountText), "400");
    EXPECT_EQ(TextOf(collectable->bottomCanCollectText), "Collect");
    // A collected card shows no amount, not a 0.
    EXPECT_EQ(TextOf(window->cardScripts[0]->amountText), "");
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(collectable->iconComponent->gameObject())->localScale().x, 0.5F);
    EXPECT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning(Progression::Ui::TimerName(*window)));
    EXPECT_FALSE(Shown(window->allDoneGropGO));

    // Drops the requests made while opening the window, so that the check after the clicks sees
    // the clicks alone.
    TakeSent();
    collectable->button->InvokeAction();
    window->cardScripts[4]->button->InvokeAction();  // not yet: not interactable, and bound to nothing
    // One request from two clicks: the open card sends its own id, 101 + 3 = 104.
    EXPECT_EQ(Requests(14), (std::vector<Sent>{{14, 14001, "104"}}));
    RunSeconds(61);
    EXPECT_EQ(Requests(14), (std::vector<Sent>{{14, 14000, ""}})) << "the countdown's end asks for a fresh view";
}

TEST_F(BonusWindowsTest, AllCollectedShowsTheDoneGroupWithoutACountdown) {
    // The time left is still 60000 here, so the missing countdown comes from all cards being
    // collected and not from a time of zero.
    auto* window = ShowDaily(Daily(Week(7, -1), 60000));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->allDoneGropGO));
    EXPECT_TRUE(Shown(window->timerGroupGO));
    // The group stays visible and only the part of it that holds the timer text is hidden, which
    // is why the parent is checked.
    EXPECT_FALSE(Shown(window->timerText->gameObject()->parent()));
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(Progression::Ui::TimerName(*window)));
}

TEST_F(BonusWindowsTest, DailyViewsTheWindowCannotShowCloseItWithALogLine) {
    struct Case {
        std::string view;
        std::string logged;
    };
    const std::vector<Case> cases{
        {Daily({}, 0), "Null view, or empty rewards"},
        {Daily({Reward(1, 10, true), Reward(2, 20, false)}, 0), "Wrong stuffs count! Closed!"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a line left by the case before can't satisfy the check.
        log.Clear();
        ShowDaily(c.view);
        // Lets the closing finish before the test looks for the window.
        Settle();
        EXPECT_EQ(OnShow<Bonus::DailyProgressiveBonusScript>(), nullptr) << c.logged;
        EXPECT_TRUE(Logged(c.logged)) << LogText();
    }
}

TEST_F(BonusWindowsTest, WeeklyMainRewardClosesTheWindowAfterItsResultButADayCardDoesNot) {
    auto* window = ShowWeekly(Weekly(7, true));
    ASSERT_NE(window, nullptr) << LogText();
    EXPECT_TRUE(window->mainRewardButton->interactable());
    EXPECT_TRUE(Shown(window->mainRewardTodayGroupGO));
    EXPECT_FALSE(Shown(window->mainRewardNotTodayGroupGO));
    // The main reward is the seventh entry, 200 + 6, and shows its name here.
    EXPECT_EQ(TextOf(window->mainRewardTodayValueText), "R206");
    EXPECT_EQ(TextOf(window->cardScripts[2]->bottomCanCollectText), "Today");

    TakeSent();
    window->cardScripts[2]->button->InvokeAction();
    // A day card and the main reward send the same command and differ only in the id.
    EXPECT_EQ(Requests(14), (std::vector<Sent>{{14, 14003, "202"}}));
    // The result carries no entry id, so nothing in it says outright whether a day card or the
    // main reward was collected.
    Receive(bonus, 14003, R"({"iconUrl":"gold","amountDescription":"+100","success":true})");
    RunSeconds(2);
    ASSERT_EQ(OnShow<Bonus::WeeklyBonusPopupScript>(), window) << "a day card leaves the window open";

    window->mainRewardButton->InvokeAction();
    EXPECT_EQ(Requests(14), (std::vector<Sent>{{14, 14003, "206"}}));
    Receive(bonus, 14003, R"({"iconUrl":"chest","amountDescription":"Chest","success":true})");
    EXPECT_EQ(OnShow<Bonus::WeeklyBonusPopupScript>(), window) << "the result's banner is on show first";
    RunSeconds(2);
    // From here on window is not used any more, as the object it points to has been closed.
    EXPECT_EQ(OnShow<Bonus::WeeklyBonusPopupScript>(), nullptr) << "the banner's end closes the window";
    const auto sent = Requests(1);
    // Other requests of this family may go out as well, so the two are searched for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{1, 1031, ""}), sent.end()) << "badges asked for again";
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{1, 1035, ""}), sent.end()) << "HUD events asked for again";
}

TEST_F(BonusWindowsTest, WeeklyViewWithSixEntriesFillsTheDaysButNotTheMainReward) {
    // The view is accepted although the seventh entry is missing: the day cards are filled, and
    // only the main reward is skipped, with a log line.
    auto* window = ShowWeekly(Weekly(6, false));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->mainRewardTodayValueText), "") << "the main reward is left as the template shows it";
    EXPECT_TRUE(Logged("the main reward is left as it is"));
    EXPECT_EQ(window->cardScripts[0]->state(), Card::State::COLLECTED);
    EXPECT_EQ(window->cardScripts[2]->state(), Card::State::COLLECTABLE);
}

}  // namespace
}  // namespace BonusTests
