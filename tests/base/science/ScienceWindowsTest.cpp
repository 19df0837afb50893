// The science list and research window on their real templates and the real popup queue: tabs and tiles,
// the groups of the research window, their countdowns, and the way back to the list's last tab.
#include "base/base/BuildingInfoPopupScript.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "base/science/ScienceComponentTypes.hpp"
#include "base/science/ScienceInfoPopupScript.hpp"
#include "base/science/ScienceItemScript.hpp"
#include "base/science/ScienceUpgradePopupScript.hpp"
#include "core/state/DataScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

namespace ScienceTests {
namespace {

using BuildingPopupsTest::Sent;

// The strings are pasted in without escaping, so requirements must not hold quotes or backslashes.
// Left empty, it describes a science that nothing blocks.
std::string Tile(int type, int id, int level, int max, const std::string& requirements = "") {
    return R"({"scienceType":)" + std::to_string(type) + R"(,"scienceId":)" + std::to_string(id) +
           R"(,"scienceName":"S)" + std::to_string(id) + R"(","currentLevel":)" + std::to_string(level) +
           R"(,"maxLevel":)" + std::to_string(max) + R"(,"url":"ab%files/%common%1#science_)" +
           std::to_string(id) + R"(","requirements":")" + requirements + R"("})";
}

// The tabs hold two, one and three tiles, so the number of tiles alone tells which tab is open.
// Tab 0 has one finished science at 5 of 5, tab 1 a blocked one. The running argument is raw JSON,
// not a quoted string, and stays null when no research runs.
std::string List(int startTab, const std::string& running = "null") {
    return R"({"type":23,"startTabType":)" + std::to_string(startTab) + R"(,"scienceTabs":[)" +
           R"({"tabType":0,"scienceList":[)" + Tile(0, 1, 2, 5) + "," + Tile(0, 2, 5, 5) + "]}," +
           R"({"tabType":1,"scienceList":[)" + Tile(1, 3, 0, 3, "Barracks 2") + "]}," +
           R"({"tabType":2,"scienceList":[)" + Tile(2, 4, 1, 4) + "," + Tile(2, 5, 0, 4) + "," +
           Tile(2, 6, 0, 4) + "]}],\"currentUpgradedScience\":" + running + "}";
}

// Times are in milliseconds: the full time of 10000 appears as 00:00:10 on the button. The extra
// text lands beside scienceView, not inside it, and has to begin with a comma to keep the JSON
// valid.
std::string Research(int level, int max, std::int64_t remain, const std::string& extra = "") {
    return R"({"type":37,"scienceView":{"scienceType":2,"scienceId":4,"scienceName":"Spyglass","currentLevel":)" +
           std::to_string(level) + R"(,"maxLevel":)" + std::to_string(max) +
           R"(,"currentScienceBuffValue":"+5%","nextLevelScienceBuffValue":"+8%","remainTime":)" +
           std::to_string(remain) +
           R"(,"fullTime":10000,"instantResearchPrice":{"stuffType":1,"value":30,"url":"gold"},)"
           R"("researchPrice":{"stuffs":[{"stuffType":0,"subType":"WOOD","value":100,"url":"wood"}]}})" +
           extra + "}";
}

// Replies enter as JSON through the buffer, the popup queue shows the matching window, and button
// taps come back as recorded requests. The list and the research window share one thing, the
// action stored in DataScript under GET_SCIENCE_INFO: the list leaves it as the way back and the
// research window takes it over.
class ScienceWindowsTest : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        ScienceComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        // Less than the 100 wood that the research costs, so the price slot has two different
        // numbers to show.
        owned["RESOURCES_WOOD"] = 40;
    }
    void TearDown() override {
        // The stored action lives outside the fixture, so one left over is taken out here before
        // it can reach the next test.
        DataScript::GetAction(Science::ScienceInfoPopupScript::RETURN_ACTION, true);
        BuildingPopupsFixture::TearDown();
    }
    // Settling afterwards lets the popup queue act on the reply, so callers can look for the
    // window straight away.
    void Receive(SCIENCE_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
        Settle();
    }
    // Keeps the requests of family 13 and throws the others away. Taking also empties the record,
    // so a second call returns just what was sent since; tests call it without using the result to
    // discard earlier requests.
    std::vector<Sent> TakeRequests() {
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == 13) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    Science::ScienceInfoPopupScript* OpenList(const std::string& view) {
        Receive(SCIENCE_COMMAND::GET_SCIENCE_INFO, view);
        auto* list = OnShow<Science::ScienceInfoPopupScript>();
        // A fatal check cannot be used in a function that returns a value, so this one only
        // records the failure with the log. Callers have to test the returned pointer themselves
        // before using it.
        EXPECT_NE(list, nullptr) << LogText();
        return list;
    }
    Science::ScienceUpgradePopupScript* OpenResearch(const std::string& view) {
        Receive(SCIENCE_COMMAND::GET_SINGLE_SCIENCE_RESEARCH_INFO, view);
        auto* window = OnShow<Science::ScienceUpgradePopupScript>();
        EXPECT_NE(window, nullptr) << LogText();
        return window;
    }
    static std::vector<Science::ScienceItemScript*> Tiles(Science::ScienceInfoPopupScript* list) {
        std::vector<Science::ScienceItemScript*> tiles;
        for (auto* child : list->scienceItemsContainer->children()) {
            // Tiles of the previous tab can still hang in the container after being destroyed, and
            // counting them would mix two tabs.
            if (child->IsAlive()) {
                tiles.push_back(child->GetComponent<Science::ScienceItemScript>());
            }
        }
        return tiles;
    }
    // An empty reference counts as not shown. Only the object's own flag is read, so a visible
    // object under a hidden parent still counts as shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeSelf();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeSelf();
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) {
        // The marker keeps a missing text component apart from one that is there but empty, which
        // is what finished and blocked tiles are expected to have.
        return text ? text->Text() : "<none>";
    }

    ScienceBuffer buffer;
};

// Follows the way back through a full round: the list opens on tab 2 and stores it, a tap asks for
// science 4 and closes the list, the research window takes the stored action, and its back button
// asks for tab 2 again.
TEST_F(ScienceWindowsTest, ListOpensOnItsTabAndTheResearchWindowGoesBackToIt) {
    auto* list = OpenList(List(2));
    ASSERT_NE(list, nullptr);
    auto tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(TextOf(tiles[0]->scienceNameText), "S4");
    EXPECT_EQ(TextOf(tiles[0]->scienceLevelText), "1/4");
    EXPECT_TRUE(DataScript::GetAction("GET_SCIENCE_INFO", false));

    tiles[0]->button->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13001, "[2,4]"}}));
    Settle();
    EXPECT_EQ(OnShow<Science::ScienceInfoPopupScript>(), nullptr) << "the tap closes every popup";

    auto* window = OpenResearch(Research(1, 4, 0));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(DataScript::GetAction("GET_SCIENCE_INFO", false)) << "the window took the way back";
    // a fresh view of the same window (after a research) keeps the way back
    Receive(SCIENCE_COMMAND::GET_SINGLE_SCIENCE_RESEARCH_INFO, Research(2, 4, 0));
    // The second view must fill the window already open, not a new one. The stored action is gone
    // by now, so a new window would have no way back to take.
    ASSERT_EQ(OnShow<Science::ScienceUpgradePopupScript>(), window);
    EXPECT_EQ(TextOf(window->currentLevelText), "2");
    window->backBtn->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13000, "2"}}));
}

TEST_F(ScienceWindowsTest, ResearchWindowShownAgainAfterAnotherPopupStillGoesBack) {
    // No list is opened here, so the way back is stored by hand.
    DataScript::AddAction("GET_SCIENCE_INFO",
                          [] { ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE::SCOUT); });
    ASSERT_NE(OpenResearch(Research(1, 4, 0)), nullptr);
    // a popup of the same priority takes its place; the research view waits in the queue
    auto other = std::make_shared<BuildingInfoPopupView>();
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, other);
    Settle();
    auto* info = OnShow<BuildingInfoPopupScript>();
    ASSERT_NE(info, nullptr) << LogText();
    // Closing the other popup lets the waiting research view appear again. The way back was taken
    // at the first showing, so it has to survive the break for the last check to hold.
    info->ClosePopup();
    Settle();
    auto* again = OnShow<Science::ScienceUpgradePopupScript>();
    ASSERT_NE(again, nullptr) << LogText();
    TakeRequests();
    again->backBtn->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13000, "2"}}));
}

TEST_F(ScienceWindowsTest, BackKeyAndCloseButtonOnlyClose) {
    for (int closeButton : {0, 1}) {
        // Stored anew on each pass, because the window uses it up. Leaving by the back key or the
        // close button must drop it without running it, so no list request may follow.
        DataScript::AddAction("GET_SCIENCE_INFO",
                              [] { ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE::SCOUT); });
        auto* window = OpenResearch(Research(1, 4, 0));
        ASSERT_NE(window, nullptr);
        TakeRequests();
        if (closeButton) {
            window->closeBtn->InvokeAction();
        } else {
            window->OnBackButton();
        }
        Settle();
        EXPECT_TRUE(TakeRequests().empty()) << closeButton;
        EXPECT_FALSE(DataScript::GetAction("GET_SCIENCE_INFO", false)) << closeButton;
    }
}

TEST_F(ScienceWindowsTest, TilesShowWhatBlocksThemOrThatTheyAreDone) {
    auto* list = OpenList(List(0));
    ASSERT_NE(list, nullptr);
    auto tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(Shown(tiles[0]->researchedGroupGO));
    EXPECT_TRUE(Shown(tiles[1]->researchedGroupGO));
    // The finished tile leaves its level text empty, where an unfinished one shows a pair such as
    // 1/4.
    EXPECT_EQ(TextOf(tiles[1]->scienceLevelText), "");

    list->tabScript->buttons.at(1)->buttonComponent->InvokeAction();
    tiles = Tiles(list);
    // After the tab change a frame passes and the tiles are collected again, because the pointers
    // from tab 0 belong to tiles that have been replaced.
    Frame(0.016);
    tiles = Tiles(list);
    ASSERT_EQ(tiles.size(), 1u);
    auto* blocked = tiles[0];
    EXPECT_TRUE(Shown(blocked->requieredGroupGO));
    EXPECT_EQ(TextOf(blocked->requieredText), "Barracks 2");
    EXPECT_EQ(TextOf(blocked->scienceLevelText), "");
    EXPECT_FALSE(blocked->button->interactable());
    EXPECT_EQ(blocked->iconComponent->gameObject()->GetComponent<engine::ui::Image>()->color(),
              blocked->unavailableColor);
    // Calls the handler directly, past the button that is already not interactable: the tile
    // itself must refuse too, sending nothing and leaving the list open.
    blocked->OnClick();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(OnShow<Science::ScienceInfoPopupScript>(), list);

    // a tab the view has no group of leaves the tiles
    list->ShowGroup(Science::SCIENCE_TYPE::HERO);
    EXPECT_EQ(Tiles(list).size(), 1u);
}

TEST_F(ScienceWindowsTest, ClosingTheListForgetsTheWayBack) {
    auto* list = OpenList(List(2));
    ASSERT_NE(list, nullptr);
    // Closing ends the visit, so the action stored on opening must go as well; otherwise a
    // research window opened later from elsewhere would lead back to this list.
    list->closeBtn->InvokeAction();
    EXPECT_FALSE(DataScript::GetAction("GET_SCIENCE_INFO", false));
}

TEST_F(ScienceWindowsTest, RunningResearchCountsDownAndReopensTheListOnBase) {
    auto* list = OpenList(
        List(2, R"({"scienceType":2,"scienceId":4,"scienceName":"Spyglass","remainTime":2000,"fullTime":0,)"
                R"("instantResearchPrice":{"stuffType":1,"value":30,"url":"gold"}})"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->activeResearchGroupGO));
    EXPECT_FALSE(Shown(list->emptyResearchGroupGO));
    EXPECT_EQ(TextOf(list->activeResearchInstantPriceText), "30");
    // a full time of 0 is a done bar, not a division by zero
    EXPECT_FLOAT_EQ(list->activeResearchSlider->normalizedValue(), 1.0F);
    list->activeResearchInstantButton->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13002, "[2,4,true]"}}));
    // Four seconds pass for a research with two left. Exactly one list request is expected, so the
    // countdown must not ask again on the later frames. It asks for tab 0, although the list was
    // opened on tab 2.
    for (int i = 0; i < 4; ++i) {
        Frame(1.0);
    }
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13000, "0"}}));
}

// One row of the group table: the state sent in, then which groups must show. The value other says
// whether a second research is running; the five flags after it are expectations, in the order in
// which they are checked.
struct GroupCase {
    const char* name;
    int level;
    int max;
    std::int64_t remain;
    bool other;
    bool maxLevel, stuff, another, own, timer;
};

TEST_F(ScienceWindowsTest, ResearchWindowShowsTheGroupOfItsState) {
    const GroupCase cases[] = {
        {"free", 1, 4, 0, false, false, true, false, true, false},
        {"another runs", 1, 4, 0, true, false, true, true, false, false},
        {"this runs", 1, 4, 5000, false, false, false, false, false, true},
        {"last level", 4, 4, 0, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The window learns of another running research from this price alone. With it the price
        // group stays visible, but the buttons for starting this research give way to the group
        // for the other one.
        const std::string other =
            c.other ? R"(,"activeResearchInstantPrice":{"stuffType":1,"value":12,"url":"g"})" : "";
        auto* window = OpenResearch(Research(c.level, c.max, c.remain, other));
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(Shown(window->maxLevelGO), c.maxLevel) << c.name;
        EXPECT_EQ(Shown(window->stuffGroupGO), c.stuff) << c.name;
        EXPECT_EQ(Shown(window->anotherResearchGroupGO), c.another) << c.name;
        EXPECT_EQ(Shown(window->currentStuffResearchGO), c.own) << c.name;
        EXPECT_EQ(Shown(window->timerGroupGO), c.timer) << c.name;
        // Each row needs a closed window, so that its groups come from its own view and not from
        // the previous row.
        window->ClosePopup();
        Settle();
    }
}

TEST_F(ScienceWindowsTest, LastLevelMovesTheLevelAndHidesTheArrows) {
    auto* window = OpenResearch(Research(4, 4, 0));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Shown(window->levelArrowGO));
    EXPECT_FALSE(Shown(window->descArrowGO));
    EXPECT_FALSE(Shown(window->nextLevelText));
    // With no next level to show beside it, the current level moves to a fixed place, which is
    // checked as an anchored position and so does not depend on the screen.
    const auto position =
        window->currentLevelText->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(position.x, 0.0F);
    EXPECT_FLOAT_EQ(position.y, -3.3F);
}

// Each button sends its research request first and the list request second. Starting the shown
// science names it, as in [2,4,false], with true for doing it at once; finishing a research that
// already runs sends -1 for both numbers, even when it is the one shown.
TEST_F(ScienceWindowsTest, ButtonsSendTheirResearchAndGoBack) {
    struct Case {
        const char* name;
        std::string view;
        // A function and not a pointer, since the window and its buttons do not exist until the
        // case has opened them.
        std::function<SingleActionButton*(Science::ScienceUpgradePopupScript*)> button;
        Sent research;
    };
    const Case cases[] = {
        {"research",
         Research(1, 4, 0),
         [](auto* w) { return w->researchBtn.Get(); },
         {13, 13002, "[2,4,false]"}},
        {"at once",
         Research(1, 4, 0),
         [](auto* w) { return w->instantResearchBtn.Get(); },
         {13, 13002, "[2,4,true]"}},
        {"finish the other",
         Research(1, 4, 0, R"(,"activeResearchInstantPrice":{"value":12})"),
         [](auto* w) { return w->instantResearchOtherBtn.Get(); },
         {13, 13002, "[-1,-1,true]"}},
        {"finish this",
         Research(1, 4, 5000),
         [](auto* w) { return w->timerGroupInstantBtn.Get(); },
         {13, 13002, "[-1,-1,true]"}},
    };
    for (const auto& c : cases) {
        DataScript::AddAction("GET_SCIENCE_INFO",
                              [] { ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE::UNIT); });
        auto* window = OpenResearch(c.view);
        ASSERT_NE(window, nullptr) << c.name;
        TakeRequests();
        c.button(window)->InvokeAction();
        // Tapped before anything settles, while the window still exists. Without a guard the
        // expected pair of requests would appear twice.
        c.button(window)->InvokeAction();  // a second tap while it goes sends nothing
        EXPECT_EQ(TakeRequests(), (std::vector<Sent>{c.research, {13, 13000, "1"}})) << c.name;
        Settle();
    }
}

TEST_F(ScienceWindowsTest, RunningResearchAsksForItsNextStateAtTheEnd) {
    // Three prices are more than the window has slots for. It logs that and still opens, so the
    // countdown can be checked on the same view.
    auto* window = OpenResearch(R"({"type":37,"scienceView":{"scienceType":2,"scienceId":4,"currentLevel":1,)"
                                R"("maxLevel":4,"remainTime":2000,"fullTime":10000,"researchPrice":)"
                                R"({"stuffs":[{"value":1},{"value":2},{"value":3}]}}})");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(LogText().find("Wrong stuffs count!"), std::string::npos);
    // The bar shows the time already spent: 1 - 2000/10000 = 0.8. The tolerance covers the little
    // time that may pass while the window opens.
    EXPECT_NEAR(window->slider->normalizedValue(), 0.8F, 0.01);
    TakeRequests();
    for (int i = 0; i < 4; ++i) {
        Frame(1.0);
    }
    // The research window asks again for its own science, where the list asks for a whole tab, and
    // it does so once although the frames run two seconds past the end.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{13, 13001, "[2,4]"}}));
}

TEST_F(ScienceWindowsTest, PriceSlotsShowOwnedOverNeeded) {
    auto* window = OpenResearch(Research(1, 4, 0));
    ASSERT_NE(window, nullptr);
    // Looks for the pair inside the text, so other characters around it do not matter.
    EXPECT_NE(TextOf(window->leftStuffAmount).find("40/100"), std::string::npos)
        << TextOf(window->leftStuffAmount);
    // The view has a single price, so the second slot must be hidden and not left with an old
    // amount.
    EXPECT_FALSE(Shown(window->rightStuffAmount));
    EXPECT_EQ(TextOf(window->researchBtnText), "00:00:10");
    EXPECT_EQ(TextOf(window->instantResearchBtnText), "30");
}

}  // namespace
}  // namespace ScienceTests
