// The ranking window on its real template: where the player's own row puts the list, that a long list
// builds only the rows in sight, the season result shown once, the bonus rows and the HUD's rank button.
#include "engine/ui/Label.hpp"
#include "framework/text/TextWrapper.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/rank/RankBonusItemScript.hpp"
#include "progression/rank/RankButtonContainerScript.hpp"
#include "progression/rank/RankItemScript.hpp"
#include "progression/rank/RankingPopupScript.hpp"
#include "tests/progression/ProgressionFixture.hpp"

#include <boost/json.hpp>

namespace RankTests {
namespace {

using Placement = Rank::RankingPopupScript::Placement;
using ProgressionTest::Sent;

// One call of PlaceOwnRow and its answer. `index` counts from 0, and -1 stands for a player who is
// not in the list.
struct PlacementCase {
    int index;
    int rows;
    Placement expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, OwnRowPlacesTheList) {
    const auto& c = GetParam();
    EXPECT_EQ(Rank::RankingPopupScript::PlaceOwnRow(c.index, c.rows), c.expected)
        << "row " << c.index << " of " << c.rows;
}

// The pairs 3 and 4, 46 and 47 pin both borders in a list of 50: the first four rows leave the
// list at the top, the last three put it at the bottom. With those borders in a list of five, row
// 2 would belong to both ends, and TOP has to win. An absent row gives BOTTOM, even in an empty
// list, so -1 must not be taken for a row near the top.
INSTANTIATE_TEST_SUITE_P(Rows, PlacementTest,
                         ::testing::Values(PlacementCase{0, 50, Placement::TOP}, PlacementCase{3, 50, Placement::TOP},
                                           PlacementCase{4, 50, Placement::AT_ROW},
                                           PlacementCase{46, 50, Placement::AT_ROW},
                                           PlacementCase{47, 50, Placement::BOTTOM},
                                           PlacementCase{-1, 50, Placement::BOTTOM},
                                           PlacementCase{2, 5, Placement::TOP}, PlacementCase{4, 5, Placement::BOTTOM},
                                           PlacementCase{-1, 0, Placement::BOTTOM}));

// Between the two results lie 87: 15 for the padding (10 + 5), 8 for two more gaps of 4, and 64
// for two more lines, which makes 32 a line.
TEST(RankBonusItem, OpenedHeightCountsLinesPaddingAndSpacing) {
    EXPECT_FLOAT_EQ(Rank::RankBonusItemScript::OpenedHeight(3, 10, 5, 4), 195);
    EXPECT_FLOAT_EQ(Rank::RankBonusItemScript::OpenedHeight(1, 0, 0, 4), 108);
}

// A ranking of n rows, the player's row at `own` (-1: absent).
std::string Ranking(int n, int own, bool result = true) {
    // Own row or not, the place is the index plus one, so index 250 reads "251". The other rows
    // get 5000 + i as their id, which cannot meet the player's 1001, and an `own` of -1 matches no
    // index, so the player is left out.
    boost::json::array rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back({{"userId", i == own ? 1001 : 5000 + i},
                        {"userName", i == own ? "Me" : "P" + std::to_string(i)},
                        {"place", i + 1},
                        {"accountLevel", 30},
                        {"stolenStuffAmount", 1000 * (n - i)},
                        {"reward", {{"stuffType", 1}, {"value", 10}, {"url", "gold"}}}});
    }
    // The season lasts 2000 milliseconds, short enough for a test to wait for its end. Gold has
    // three bonus lines and Bronze an empty array, the two cases the bonus panel has to tell
    // apart.
    boost::json::object view{{"type", 29},
                             {"userRank", {{"rankName", "Silver"}, {"rankIconUrl", "silver"}}},
                             {"rankList", rows},
                             {"seasonTimeLeft", 2000},
                             {"bonuses", boost::json::array{{{"rankName", "Gold"},
                                                             {"rankIconUrl", "gold"},
                                                             {"bonus", boost::json::array{{{"key", "Attack"}, {"value", "+5%"}},
                                                                                          {{"key", "Defence"}, {"value", "+5%"}},
                                                                                          {{"key", "Speed"}, {"value", "+1%"}}}}},
                                                            {{"rankName", "Bronze"}, {"rankIconUrl", "bronze"}, {"bonus", boost::json::array{}}}}}};
    // Without a result the key is absent. Place 31 lies outside the ten rows used by the season
    // result test, so the text cannot be mistaken for a place from the list.
    if (result) {
        view["seasonResult"] = {{"rankName", "Bronze"}, {"rankIconUrl", "bronze"}, {"place", 31}};
    }
    return boost::json::serialize(view);
}

class RankingWindowTest : public ProgressionTest::ProgressionFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns a pointer. A null window therefore comes back to the caller, which has
    // to assert on it before use.
    Rank::RankingPopupScript* Open(const std::string& view) {
        Receive(User(), static_cast<int>(USER_COMMAND::GET_RANK_VIEW), view);
        auto* window = OnShow<Rank::RankingPopupScript>();
        EXPECT_NE(window, nullptr) << LogText();
        if (window != nullptr) {
            RunSeconds(0.1);  // the placement waits for the rows and three ends of frame
        }
        return window;
    }
    // Children without a RankItemScript and inactive ones are skipped, so the result holds the
    // rows that are switched on and not every child of the container.
    static std::vector<Rank::RankItemScript*> Rows(Rank::RankingPopupScript* window) {
        std::vector<Rank::RankItemScript*> rows;
        for (auto* child : window->container->children()) {
            if (auto* row = child->GetComponent<Rank::RankItemScript>(); row != nullptr && child->activeSelf()) {
                rows.push_back(row);
            }
        }
        return rows;
    }
};

TEST_F(RankingWindowTest, LongListBuildsOnlyTheRowsInSightAndShowsOnceThePlayerRowIsPlaced) {
    // Index 250 of 500 is far from both ends, so the list has to scroll to the row itself.
    auto* window = Open(Ranking(500, 250));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->List(), nullptr);
    EXPECT_EQ(window->List()->itemCount(), 500);
    EXPECT_LT(window->List()->holdersCreated(), 20) << "rows are made as they come into sight";
    EXPECT_EQ(window->ownIndex(), 250);
    EXPECT_EQ(window->placement(), Placement::AT_ROW);
    EXPECT_FLOAT_EQ(window->canvasGroup->alpha(), 1) << "the window shows after the placement";
    // the player's row is among those made, taller and marked
    Rank::RankItemScript* own = nullptr;
    // Only a few of the 500 rows exist as objects, so finding id 1001 among them also proves that
    // the list was moved to the player. At the top of the list this row would not have been made.
    for (auto* row : Rows(window)) {
        if (row->userId == 1001) {
            own = row;
        }
    }
    ASSERT_NE(own, nullptr) << "the player's row is in sight";
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(own->gameObject())->sizeDelta().y, 100);
    EXPECT_TRUE(Shown(own->currentUserPointGO));
    EXPECT_EQ(TextOf(own->placeText), "251");
}

TEST_F(RankingWindowTest, AbsentPlayerScrollsToTheBottomAndIsLogged) {
    // No row carries the player's id, and the season result is left out so that its panel plays no
    // part.
    auto* window = Open(Ranking(50, -1, false));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->placement(), Placement::BOTTOM);
    EXPECT_TRUE(Logged("own row is not in the list"));
    const auto rows = Rows(window);
    ASSERT_FALSE(rows.empty());
    bool lastShown = false;
    for (auto* row : rows) {
        // The last of 50 rows has index 49 and so the id 5049. Its presence shows that the list
        // really was scrolled down, beyond the placement value checked above.
        lastShown = lastShown || row->userId == 5049;
        EXPECT_NE(row->userId, 1001);
    }
    EXPECT_TRUE(lastShown) << "the list ends at its last row";
}

TEST_F(RankingWindowTest, SeasonResultShowsOnceAndTheBackKeyPeelsThePanels) {
    auto* window = Open(Ranking(10, 2));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Shown(window->endSeasonGroupScript));
    EXPECT_EQ(TextOf(window->endSeasonGroupScript->placeText), "31");
    // Opens the bonus panel while the season result is still up, so that the back key has two
    // panels to choose between. Each press may close just one of them, and the window itself
    // closes only on the third.
    window->rankNameBtn->InvokeAction();
    EXPECT_TRUE(Shown(window->bonusInfoScript));
    window->OnBackButton();
    EXPECT_FALSE(Shown(window->endSeasonGroupScript)) << "the result goes first";
    EXPECT_TRUE(Shown(window->bonusInfoScript));
    window->OnBackButton();
    EXPECT_FALSE(Shown(window->bonusInfoScript));
    // Taken before the last press, because the window is gone after Settle and can no longer be
    // asked for its view.
    auto view = window->currentView;
    window->OnBackButton();
    Settle();
    EXPECT_EQ(OnShow<Rank::RankingPopupScript>(), nullptr);
    EXPECT_FALSE(view->seasonResult.has_value()) << "the same view shown again must not repeat the result";
}

TEST_F(RankingWindowTest, BonusRowOpensToItsLinesAndAnEmptyRankSaysSo) {
    auto* window = Open(Ranking(10, 2));
    ASSERT_NE(window, nullptr);
    auto* list = window->bonusInfoScript->container.Get();
    // Rows follow the order of the bonuses in the view: Gold first, then Bronze.
    ASSERT_EQ(list->children().size(), 2u);
    auto* gold = list->children()[0]->GetComponent<Rank::RankBonusItemScript>();
    auto* bronze = list->children()[1]->GetComponent<Rank::RankBonusItemScript>();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(bronze, nullptr);
    ASSERT_EQ(gold->container->children().size(), 3u);
    EXPECT_EQ(gold->container->children()[0]->children()[0]->GetComponent<AbstractText>()->Text(), "- Attack");
    // Bronze has no bonuses, yet its container still gets one line to hold the message.
    EXPECT_EQ(bronze->container->children()[0]->children()[0]->GetComponent<AbstractText>()->Text(), "No bonuses");
    // Padding and spacing are read from the row itself, so the expected height follows the
    // template when its layout changes. The second tap must bring the row back to its closed size.
    const auto padding = gold->verticalGroup->padding();
    gold->btn->InvokeAction();
    EXPECT_FLOAT_EQ(gold->mainRT->sizeDelta().y,
                    Rank::RankBonusItemScript::OpenedHeight(3, float(padding.top), float(padding.bottom),
                                                            gold->verticalGroup->spacing()));
    gold->btn->InvokeAction();
    EXPECT_FLOAT_EQ(gold->mainRT->sizeDelta().y, Rank::RankBonusItemScript::MIN_SIZE);
}

TEST_F(RankingWindowTest, NameTapOpensTheProfileAndTheSeasonEndAsksAgain) {
    // The player is at index 2, so rows[1] is somebody else: index 1, id 5001. Leaving the season
    // result out keeps its panel from covering the list.
    auto* window = Open(Ranking(10, 2, false));
    ASSERT_NE(window, nullptr);
    auto rows = Rows(window);
    ASSERT_GE(rows.size(), 2u);
    TakeSent();
    // The button sits on the same object as the name text, and its request carries the id of the
    // row's user as text.
    rows[1]->userNameText->gameObject()->GetComponent<SingleActionButton>()->InvokeAction();
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1022, "5001"}}));
    // Opening has already used a tenth of a second; 2.1 more carry the clock past the 2000
    // milliseconds of the season.
    RunSeconds(2.1);
    const auto sent = Requests(1);
    // Looks for the request among those sent instead of comparing the whole list, so other
    // requests of the same family do not disturb the check.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{1, 1010, ""}), sent.end()) << "the season's end asks again";
}

class RankButtonTest : public ProgressionTest::ProgressionFixture {};

TEST_F(RankButtonTest, ButtonFollowsTheHudDataAndHidesWithoutASeason) {
    // The tree is built by hand instead of from a template. The script sits on the parent of the
    // group it switches, so hiding the group leaves the script's own object active.
    auto* hud = engine::SceneObject::Create("RankButton");
    auto* group = engine::SceneObject::Create("Group", hud);
    auto* place = engine::SceneObject::Create("Place", group);
    place->AddComponent<engine::ui::Label>();
    auto* button = hud->AddComponent<RankButtonContainerScript>();
    button->buttonGroup = engine::Ref<engine::SceneObject>(group);
    button->rankPlaceText = engine::Ref<AbstractText>(place->AddComponent<TextWrapper>());
    auto* timer = engine::SceneObject::Create("Timer", group);
    timer->AddComponent<engine::ui::Label>();
    button->rankTimerText = engine::Ref<AbstractText>(timer->AddComponent<TextWrapper>());
    // The first frame passes only after the group and both texts are set, so the component does
    // not go through a frame with these references empty.
    Frame();
    // Timers are looked up by name. Taking the name from the component itself lets the test ask
    // for the same countdown before and after it is stopped.
    const std::string name = Progression::Ui::TimerName(*button);
    User().ExecuteCommand(1009, R"({"userId":1001,"rankUIView":{"enableButton":true,"rankPlaceText":"#17","timeLeft":60000}})");
    Frame();
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(TextOf(button->rankPlaceText), "#17");
    EXPECT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning(name));
    // This answer has neither a place nor a time. The old "#17" and the running timer must both be
    // cleared, and not just hidden along with the group.
    User().ExecuteCommand(1009, R"({"userId":1001,"rankUIView":{"enableButton":false}})");
    Frame();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(TextOf(button->rankPlaceText), "");
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(name));
}

}  // namespace
}  // namespace RankTests
