// The daily and paid quest windows on their real templates: coins fly for each collected quest in turn and
// the treasury grows when they land, rows are refilled or rebuilt, the pass, and quests without rewards.
#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "progression/quest/DailyQuestPopupScript.hpp"
#include "progression/quest/PaidQuestItemScript.hpp"
#include "progression/quest/PaidQuestPopupScript.hpp"
#include "progression/quest/QuestCommand.hpp"
#include "tests/progression/ProgressionFixture.hpp"

#include <boost/json.hpp>

namespace QuestTests {
namespace {

using ProgressionTest::Sent;

// `can` is written as canGetReward. With `reward` false the reward key is left out altogether
// instead of being written empty, which is how a view without rewards is made.
struct Q {
    int id;
    float progress;
    bool can;
    bool reward = true;
};

// Builds a daily view as the server would send it. The passView is written even with an empty
// passProduct, so in these tests the productId alone tells whether a pass is on offer. With
// `treasury` false the whole block goes: pass, amount and picture together.
std::string Daily(const std::vector<Q>& quests, std::int64_t treasure, const std::string& passProduct = "",
                  bool treasury = true) {
    boost::json::array list;
    for (const auto& q : quests) {
        // The treasuryReward of 10 is written for each quest, even one without a reward of its
        // own. It is the step by which the first test raises the treasury: 40, 50, 60.
        boost::json::object o{{"questId", q.id},
                              {"questName", "Q" + std::to_string(q.id)},
                              {"canGetReward", q.can},
                              {"normalizedProgress", q.progress},
                              {"progressDesc", "p"},
                              {"treasuryReward", {{"value", 10}, {"url", "coin"}}}};
        if (q.reward) {
            o["reward"] = {{"value", 20}, {"url", "gold"}};
        }
        list.push_back(o);
    }
    boost::json::object view{{"type", 25}, {"questsUpdateTime", 60000}, {"quests", list}};
    if (treasury) {
        view["treasury"] = {{"passView", {{"time", 3600000}, {"productId", passProduct}}},
                            {"treasureAmount", {{"value", treasure}, {"url", "gold"}}},
                            {"url", "chest"}};
    }
    return boost::json::serialize(view);
}

class QuestWindowsTest : public ProgressionTest::ProgressionFixture {
protected:
    // Hands the view to the quest buffer under the command of the daily answer, then returns the
    // popup of that type on show, or null. Called again with the window open, it serves as a later
    // answer for the same window.
    Quest::DailyQuestPopupScript* ShowDaily(const std::string& view) {
        Receive(quest, static_cast<int>(QUEST_COMMAND::GET_DAILY_QUESTS), view);
        return OnShow<Quest::DailyQuestPopupScript>();
    }
    Quest::PaidQuestPopupScript* ShowPaid(const std::string& view) {
        Receive(quest, static_cast<int>(QUEST_COMMAND::GET_PAID_QUESTS), view);
        return OnShow<Quest::PaidQuestPopupScript>();
    }
    // Keeps the order of the children, so that rows[0] can be matched with the first quest of the
    // view. Children that are no longer alive are left out of the count.
    static std::vector<engine::SceneObject*> Rows(engine::SceneObject* container) {
        std::vector<engine::SceneObject*> rows;
        for (auto* child : container->children()) {
            if (child->IsAlive()) {
                rows.push_back(child);
            }
        }
        return rows;
    }
};

TEST_F(QuestWindowsTest, CoinsFlyForEachCollectedQuestInTurnAndTheTreasuryGrowsWhenTheyLand) {
    // Quests 1 and 2 can be collected and quest 3 is half done, so one view covers both looks of a
    // row: the button without the bar, and the bar.
    auto* window = ShowDaily(Daily({{1, 1, true}, {2, 1, true}, {3, 0.5F, false}}, 40));
    ASSERT_NE(window, nullptr) << LogText();
    EXPECT_EQ(TextOf(window->treasuryAmountText), "40");
    auto* row1 = window->questsCache.at(1).Get();
    ASSERT_NE(row1, nullptr);
    EXPECT_TRUE(Shown(row1->getRewardBtn));
    EXPECT_FALSE(Shown(row1->progressBar));
    EXPECT_TRUE(Shown(window->questsCache.at(3)->progressBar));

    // Empties the record of what opening the window sent, so that the comparison below sees the
    // two clicks alone.
    TakeSent();
    row1->getRewardBtn->InvokeAction();
    window->questsCache.at(2)->getRewardBtn->InvokeAction();
    EXPECT_EQ(Requests(5), (std::vector<Sent>{{5, 5002, "1"}, {5, 5002, "2"}}));
    // The loop has to run as soon as the quests are clicked, before an answer with a new treasury
    // amount has arrived.
    EXPECT_TRUE(window->coinLoopRunning());
    // the server answers each collection with a fresh view
    ShowDaily(Daily({{1, 1, false}, {2, 1, true}, {3, 0.5F, false}}, 50));
    // Each answer turns one quest's canGetReward to false and adds its 10: 50 after quest 1, 60
    // after quest 2.
    ShowDaily(Daily({{1, 1, false}, {2, 1, false}, {3, 0.5F, false}}, 60));
    ASSERT_EQ(OnShow<Quest::DailyQuestPopupScript>(), window) << "the same window takes every view";
    // The queue keeps the order of collection, so quest 1's coins fly before those of quest 2.
    EXPECT_EQ(window->waitForQuestRewards, (std::deque<std::int32_t>{1, 2}));
    EXPECT_EQ(TextOf(window->treasuryAmountText), "40") << "the amount waits for the coins";
    EXPECT_TRUE(Shown(window->questsCache.at(1)->receivedTextGO));

    Frame(0.016);
    EXPECT_GT(window->particlesContrtoller->GetActiveParticlesCount(), 0) << "coins are in the air";
    // Leaves as soon as the first quest is taken off the queue. The limit of 600 frames, ten
    // seconds of game time, makes a stuck queue fail the check below instead of hanging the test.
    for (int i = 0; i < 600 && window->waitForQuestRewards.size() == 2; ++i) {
        Frame(1.0 / 60);
    }
    EXPECT_EQ(window->waitForQuestRewards, (std::deque<std::int32_t>{2})) << "the first quest's coins landed";
    // The first landing already shows 60, the amount of the newest view, and not the 50 that came
    // with quest 1's own answer.
    EXPECT_EQ(TextOf(window->treasuryAmountText), "60");
    for (int i = 0; i < 600 && !window->waitForQuestRewards.empty(); ++i) {
        Frame(1.0 / 60);
    }
    EXPECT_TRUE(window->waitForQuestRewards.empty());
}

TEST_F(QuestWindowsTest, UnchangedOrNewQuestsAddNoCoinsAndAnEmptiedTreasuryShowsAtOnce) {
    auto* window = ShowDaily(Daily({{1, 1, true}, {2, 0.2F, false}}, 40));
    ASSERT_NE(window, nullptr);
    auto* row = window->questsCache.at(1).Get();
    // Only quest 2's progress changes, from 0.2 to 0.3. The ids stay the same, so the row pointer
    // taken above must still be the cached one.
    ShowDaily(Daily({{1, 1, true}, {2, 0.3F, false}}, 40));
    EXPECT_TRUE(window->waitForQuestRewards.empty()) << "a quest still collectable adds no coins";
    EXPECT_EQ(window->questsCache.at(1).Get(), row) << "same quests: the rows are refilled in place";
    // Quest 7 arrives finished and not collectable, the state a collected quest ends in. It must
    // not count as collected, since the window never showed it as collectable. The old `row`
    // pointer is not used after this rebuild.
    ShowDaily(Daily({{7, 1, false}, {8, 0.3F, false}}, 40));
    EXPECT_TRUE(window->waitForQuestRewards.empty()) << "new quests add no coins";
    EXPECT_EQ(window->questsCache.count(1), 0u) << "new ids rebuild the rows";
    ASSERT_EQ(window->questsCache.count(7), 1u);

    // From 40 to 0 is a drop with no quest in the queue, so the text has no coins to wait for,
    // unlike the growth in the test above.
    ShowDaily(Daily({{7, 1, false}, {8, 0.3F, false}}, 0));
    EXPECT_EQ(TextOf(window->treasuryAmountText), "0") << "a smaller amount shows at once";
    EXPECT_EQ(TextOf(window->treasuryRewardBtnText), "Empty");
    EXPECT_FALSE(window->collectTreasureBtn->interactable());
    TakeSent();
    // The action is invoked although the button is disabled, so this also checks that no request
    // slips out by that way.
    window->collectTreasureBtn->InvokeAction();
    EXPECT_TRUE(Requests(5).empty()) << "an empty treasury is not collected";
}

TEST_F(QuestWindowsTest, PassIsOfferedAndItsConfirmationReloadsTheQuests) {
    // A productId puts the pass on offer. The treasury holds 40, yet the collect button stays
    // hidden until the pass is bought.
    auto* window = ShowDaily(Daily({{1, 0.5F, false}}, 40, "pass"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->purchasePassBtn));
    EXPECT_TRUE(Shown(window->needPassGO));
    EXPECT_FALSE(Shown(window->collectTreasureBtn));
    // no store client here: the price cannot be had and the button keeps its action
    EXPECT_EQ(TextOf(window->treasuryPassBtnText), " -") << "the pass caption's key is not in this table";
    EXPECT_TRUE(Logged("Can`t set action"));
    TakeSent();
    // The confirmation is a broadcast that names a product, so the window has to compare it with
    // its own pass. "other" must send nothing, while "pass" asks for the daily quests again.
    Messenger<std::string>::Broadcast(SHOP_COMMAND::CONFIRM_BUY_PRODUCT, std::string("other"));
    EXPECT_TRUE(Requests(5).empty());
    Messenger<std::string>::Broadcast(SHOP_COMMAND::CONFIRM_BUY_PRODUCT, std::string("pass"));
    EXPECT_EQ(Requests(5), (std::vector<Sent>{{5, 5000, ""}}));
}

TEST_F(QuestWindowsTest, DailyViewWithoutTreasuryOrRewardsShowsWhatItCan) {
    // Quest 1 is collectable but has no reward, quest 2 has one, and the treasury block is
    // missing. Both rows must still be built, with a blank amount for quest 1 and a log entry for
    // either gap.
    auto* window = ShowDaily(Daily({{1, 1, true, false}, {2, 0.5F, false}}, 0, "", false));
    ASSERT_NE(window, nullptr) << LogText();
    EXPECT_EQ(window->questsCache.size(), 2u);
    EXPECT_EQ(TextOf(window->questsCache.at(1)->rewardAmountText), "");
    EXPECT_TRUE(Logged("without a treasury"));
    EXPECT_TRUE(Logged("without a reward"));
}

TEST_F(QuestWindowsTest, PaidWindowWithoutPassHidesItsBlockAndAReceivedQuestHasNoButton) {
    // Three states of a paid quest: collectable, reward not yet earned, and no reward at all.
    // Quests 2 and 3 both have canGetReward false, so only the missing reward marks quest 3 as
    // received. In the daily window the same gap is logged instead.
    auto* window = ShowPaid(R"({"type":4,"profit":"Lots","quests":[
        {"questId":1,"questName":"A","canGetReward":true,"reward":{"value":50,"url":"gold"}},
        {"questId":2,"questName":"B","canGetReward":false,"reward":{"value":60,"url":"gold"}},
        {"questId":3,"questName":"C","canGetReward":false}]})");
    ASSERT_NE(window, nullptr) << LogText();
    EXPECT_FALSE(Shown(window->upperGO));
    // Without the pass block the list is 720 high; with it, as the next test shows, 510.6.
    EXPECT_FLOAT_EQ(window->scrollViewRT->sizeDelta().y, 720);
    const auto rows = Rows(window->container.Get());
    ASSERT_EQ(rows.size(), 3u);
    auto* a = rows[0]->GetComponent<Quest::PaidQuestItemScript>();
    auto* b = rows[1]->GetComponent<Quest::PaidQuestItemScript>();
    auto* c = rows[2]->GetComponent<Quest::PaidQuestItemScript>();
    EXPECT_TRUE(Shown(a->getRewardBtn));
    EXPECT_TRUE(a->getRewardBtn->interactable());
    EXPECT_FALSE(b->getRewardBtn->interactable()) << "a reward not yet earned";
    EXPECT_FALSE(Shown(c->getRewardBtn));
    EXPECT_TRUE(Shown(c->receivedTextGO));
    TakeSent();
    a->getRewardBtn->InvokeAction();
    EXPECT_EQ(Requests(5), (std::vector<Sent>{{5, 5004, "1"}}));
}

TEST_F(QuestWindowsTest, PaidWindowWithAPassCountsDownAndClosesAtItsEnd) {
    // The pass time is in milliseconds, so 2000 is two seconds. The empty quest list must not keep
    // the window from opening.
    auto* window = ShowPaid(R"({"type":4,"profit":"Lots","passView":{"time":2000,"productId":"pass"},"quests":[]})");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->upperGO));
    EXPECT_FLOAT_EQ(window->scrollViewRT->sizeDelta().y, 510.6F);
    EXPECT_EQ(TextOf(window->buyPassBtnText), "-") << "no store: the price cannot be had";
    EXPECT_TRUE(Logged("Can`t get price"));
    TakeSent();
    Messenger<std::string>::Broadcast(SHOP_COMMAND::CONFIRM_BUY_PRODUCT, std::string("pass"));
    EXPECT_EQ(Requests(5), (std::vector<Sent>{{5, 5003, ""}}));
    // Runs a tenth of a second past the pass time so that the close has happened. `window` must
    // not be read after this.
    RunSeconds(2.1);
    EXPECT_EQ(OnShow<Quest::PaidQuestPopupScript>(), nullptr);
}

}  // namespace
}  // namespace QuestTests
