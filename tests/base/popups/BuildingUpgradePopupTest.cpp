// The upgrade popup on its real template: which group shows, the prices and their places, the countdown
// of a running construction, and the builders-busy road of the upgrade button.
#include "BuildingPopupsFixture.hpp"
#include "base/base/BuildersBusyScript.hpp"
#include "base/base/BuildingCommand.hpp"
#include "base/base/BuildingUpgradeInfoItemScript.hpp"
#include "base/base/BuildingUpgradePopupScript.hpp"
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace BuildingPopupsTest {
namespace {

// View times are in milliseconds.
constexpr std::int64_t MINUTE = 60 * 1000;
// The queue's closing statistic of this kind.
const Sent CLOSED{1, 1034, "[1,[6]]"};

// Builds a view that is complete for an ordinary upgrade, so each test changes only the part it is
// about. Every call returns a fresh object, and changes do not leak between cases.
std::shared_ptr<BuildingUpgradePopupView> UpgradeView(CELL_STATE state = CELL_STATE::IDLE) {
    auto view = std::make_shared<BuildingUpgradePopupView>();
    view->type = POPUP_TYPE::UPGRADE_BUILDING;  // as the server sends it
    auto& building = view->buildingInfoView;
    // Cell, building and level come back in the payloads: 12, 7 and 3 give [12,7,false,3] for a
    // normal upgrade and [12,7] for the builders question.
    building.cellId = 12;
    building.buildId = 7;
    building.level = 3;
    building.header = "Town hall";
    building.url = "ab%files/%common%1#building_hall";
    // The second row has an empty next value, which is the case where the arrow is hidden.
    building.infoData = {{"Storage", "5000", "7500"}, {"Builders", "1", ""}};
    view->upgradeRequirements.stuff.stuffs = {Resource("WOOD", 1200), Resource("ORE", 800)};
    // 5,401,000 ms, which the popup must show as 01:30:01; the extra second makes all three parts
    // of the text non-zero.
    view->upgradeRequirements.time = 90 * MINUTE + 1000;
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    gold.value = 150;
    gold.url = "ab%files/%ui%1#gold";
    view->upgradeRequirements.instantPrice = gold;
    view->stateView.currentState = state;
    view->stateView.cellId = 12;
    return view;
}

// Its cell, building and level differ from those in UpgradeView, so a payload shows whether the
// popup's own building or the busy one was meant.
std::shared_ptr<BuildersBusyView> Busy() {
    auto busy = std::make_shared<BuildersBusyView>();
    busy->cellId = 4;
    busy->buildId = 9;
    busy->level = 2;
    busy->descr = "the barracks";
    busy->cost.stuffType = STUFF_TYPE::GOLD;
    busy->cost.value = 40;
    busy->cost.url = "ab%files/%ui%1#gold";
    return busy;
}

BuildingCellView Cell(std::int32_t cellId, std::int32_t buildId, CELL_STATE state) {
    BuildingCellView cell;
    cell.cellId = cellId;
    cell.buildId = buildId;
    // The cell id is stored twice, in the cell and in its state, and both must agree.
    cell.state = BuildingStateView{state, cellId, "", 0, 0};
    return cell;
}

class BuildingUpgradePopupTest : public BuildingPopupsFixture {
protected:
    // Reports a missing popup together with the captured log but does not stop the test, so
    // callers still need their own ASSERT_NE before using the pointer.
    BuildingUpgradePopupScript* Open(std::shared_ptr<BuildingUpgradePopupView> view) {
        auto* popup = Show<BuildingUpgradePopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Looks at the whole parent chain: an active button inside a hidden group counts as not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component->gameObject()->activeInHierarchy();
    }
    static void Press(const engine::Ref<SingleActionButton>& button) { button->InvokeAction(); }
    // Sends a copy of the cell as a shared pointer, the type this message is broadcast with.
    void Update(const BuildingCellView& cell) {
        Messenger<std::shared_ptr<BuildingCellView>>::Broadcast(BUILDING_COMMAND::UPDATE_BUILDING_INFO,
                                                                std::make_shared<BuildingCellView>(cell));
    }
    // A null view is a valid message and means that nobody is busy.
    void BuildersBusy(std::shared_ptr<BuildersBusyView> busy) {
        Messenger<std::shared_ptr<BuildersBusyView>>::Broadcast(BUILDING_COMMAND::BUILDERS_BUSY, busy);
    }
};

TEST_F(BuildingUpgradePopupTest, ShowsTheBuildingAndAsksWhetherTheBuildersAreFree) {
    // Wood is above the needed 1200 and ore is one short of 800, so a single view covers both
    // colours and the edge of the comparison.
    owned = {{"RESOURCES_WOOD", 1500}, {"RESOURCES_ORE", 799}};
    auto* popup = Open(UpgradeView());
    ASSERT_NE(popup, nullptr);
    // Opening sends one message and nothing else: the question about the builders for this cell
    // and building.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2006, "[12,7]"}}));
    EXPECT_EQ(popup->headerText->text(), "Town hall");
    EXPECT_EQ(popup->upgradeButtonActionText->text(), "Upgrade");
    EXPECT_NE(popup->buildingComponent->GetSprite(), nullptr);
    auto* rows = popup->infoTextContainer.Get();
    ASSERT_EQ(rows->childCount(), 2u);
    auto* first = rows->GetChild(0)->GetComponent<BuildingUpgradeInfoItemScript>();
    ASSERT_NE(first, nullptr);
    // Only the next value is wrapped in a colour tag; the tag is part of the label's text and so
    // part of the comparison.
    EXPECT_EQ(first->nextLevelText->text(), "<color=#41b707>7500</color>");
    EXPECT_FALSE(rows->GetChild(1)->GetComponent<BuildingUpgradeInfoItemScript>()->arrowGO->activeSelf());

    // owned from the store, "/", needed, in both groups; red when short
    EXPECT_EQ(popup->woodAmountText->text(), "1500/1200");
    EXPECT_EQ(popup->woodAmountText->color(), (engine::Color{0x30 / 255.0f, 0x8A / 255.0f, 0, 1}));
    EXPECT_EQ(popup->oreAmountText->text(), "799/800");
    // The same amount is written to two labels, one in the price group and one in the requirements
    // group, whichever group is visible.
    EXPECT_EQ(popup->requirementsGroupOreAmountText->text(), "799/800");
    EXPECT_EQ(popup->oreAmountText->color(), (engine::Color{0xD8 / 255.0f, 0x2E / 255.0f, 0, 1}));
    EXPECT_EQ(popup->woodAmountComponent->GetSprite(), sprites->sprites.at("ab%files/%ui%1#WOOD"));
    EXPECT_EQ(popup->requirementsGroupWoodIconComponent->GetSprite(),
              sprites->sprites.at("ab%files/%ui%1#WOOD"));
    EXPECT_EQ(popup->upgradeTimerText->text(), "01:30:01");
    EXPECT_EQ(popup->instantAmountText->text(), "150");
    EXPECT_EQ(popup->instantIconComponent->GetSprite(), sprites->sprites.at("ab%files/%ui%1#gold"));

    // an empty cell is built, not upgraded
    Show<BuildingUpgradePopupScript>(UpgradeView(CELL_STATE::EMPTY));
    // The earlier pointer is still used here because a second view redraws the open window instead
    // of creating another.
    EXPECT_EQ(popup->upgradeButtonActionText->text(), "Build");
}

TEST_F(BuildingUpgradePopupTest, PricesSitAtTheirPlacesOrInTheMiddleWhenAlone) {
    struct Case {
        const char* name;
        std::vector<StuffView> price;
        bool wood, ore;
        float woodX, oreX;
    };
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    // "both" comes first on purpose for the later rows: the window is reused, so the zeros after
    // it prove that a price is moved back from -156 or 223. The gold row has two entries but only
    // one visible price, so the centring must depend on what is shown and not on the length of the
    // list.
    const Case cases[] = {
        {"both", {Resource("WOOD", 10), Resource("ORE", 20)}, true, true, -156.0f, 223.0f},
        {"ore only", {Resource("ORE", 20)}, false, true, 0.0f, 0.0f},
        {"ore beside a stuff the popup does not show", {gold, Resource("ORE", 20)}, false, true, 0.0f, 0.0f},
        {"none", {}, false, false, 0.0f, 0.0f},
    };
    auto* popup = Open(UpgradeView());
    ASSERT_NE(popup, nullptr);
    // Taken from the first view as the reference, since placing a price may change x only.
    const float woodY = popup->woodPriceRT->anchoredPosition().y;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UpgradeView();
        view->upgradeRequirements.stuff.stuffs = c.price;
        // The comparison with popup makes sure that every row is checked on the same window, with
        // the positions the previous row left behind.
        ASSERT_EQ(Show<BuildingUpgradePopupScript>(view), popup);
        EXPECT_EQ(Shown(popup->woodPriceRT), c.wood);
        EXPECT_EQ(Shown(popup->orePriceRT), c.ore);
        // The position is checked even when the price is hidden; a hidden wood price is expected
        // at 0 as well.
        EXPECT_FLOAT_EQ(popup->woodPriceRT->anchoredPosition().x, c.woodX);
        EXPECT_FLOAT_EQ(popup->orePriceRT->anchoredPosition().x, c.oreX);
        EXPECT_FLOAT_EQ(popup->woodPriceRT->anchoredPosition().y, woodY) << "the height stays";
    }
}

TEST_F(BuildingUpgradePopupTest, OneGroupShowsByStateInstantPriceAndRequiredBuildings) {
    struct Case {
        const char* name;
        CELL_STATE state;
        bool instant, required;
        bool progress, requirements, price, buttons, upgradeButton, instantButton;
    };
    // Columns after the state are the two inputs, then the six expected visibilities. The first
    // row sets every input at once: a running construction wins over a required building, and only
    // the instant button remains. In the third row the required building hides both buttons
    // although an instant price is present. In the second row the whole button group goes, because
    // neither button would be left in it.
    const Case cases[] = {
        {"running, instant offered", CELL_STATE::UPGRADE, true, true, true, false, false, true, false, true},
        {"running, no instant", CELL_STATE::UPGRADE, false, false, true, false, false, false, false, false},
        {"a building is required", CELL_STATE::IDLE, true, true, false, true, false, false, false, false},
        {"free to build", CELL_STATE::EMPTY, true, false, false, false, true, true, true, true},
        // building at once is not offered without its price
        {"free to build, no instant", CELL_STATE::IDLE, false, false, false, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UpgradeView(c.state);
        // Set for every state, so the rows also prove that time values alone do not bring up the
        // progress group.
        view->stateView.timeLeft = 10 * MINUTE;
        view->stateView.fullTime = 20 * MINUTE;
        if (!c.instant) {
            // A missing instant price is an empty optional, not a price of zero.
            view->upgradeRequirements.instantPrice.reset();
        }
        if (c.required) {
            view->upgradeRequirements.requieredBuildings = {
                {3, 5, "ab%files/%common%1#building_wall", 2, "Wall", ""}};
        }
        auto* popup = Open(view);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->progressGroupGO), c.progress);
        EXPECT_EQ(Shown(popup->requirementsGroupGO), c.requirements);
        EXPECT_EQ(Shown(popup->priceDescriptionBackgroundGO), c.price);
        EXPECT_EQ(Shown(popup->buttonsGroupGO), c.buttons);
        EXPECT_EQ(Shown(popup->upgradeButton), c.upgradeButton);
        EXPECT_EQ(Shown(popup->instantButton), c.instantButton);
        if (c.required) {
            // Also checked for the running row, where the requirements group is hidden: its
            // content is filled in regardless of visibility.
            EXPECT_EQ(popup->requirementsBuildingScript->textComponent->text(), "Wall\n2 level");
        }
    }
}

TEST_F(BuildingUpgradePopupTest, RunningConstructionCountsDownAndAsksAgainAtItsEnd) {
    auto view = UpgradeView(CELL_STATE::UPGRADE);
    view->stateView.timeLeft = 30 * MINUTE;
    view->stateView.fullTime = 60 * MINUTE;
    auto* popup = Open(view);
    ASSERT_NE(popup, nullptr);
    // Half an hour minus one 16 ms frame is 1799.984 s, and the fraction is cut off, giving 29:59
    // and not 30:00.
    EXPECT_EQ(popup->progressText->text(), "00:29:59") << "one frame after it was shown";
    // The bar shows the part already done: 30 of 60 minutes left is 0.5, and 15 left is 0.75.
    EXPECT_NEAR(popup->progressBar->normalizedValue(), 0.5f, 1e-3f);
    // Drops the question sent on opening, so the checks below see only what the countdown sends.
    TakeSent();

    Frame(15.0 * 60);
    EXPECT_EQ(popup->progressText->text(), "00:14:59");
    EXPECT_NEAR(popup->progressBar->normalizedValue(), 0.75f, 1e-3f);
    EXPECT_TRUE(TakeSent().empty());

    // Together with the earlier frames this passes the full 30 minutes, so the countdown ends in
    // this frame and the popup asks for its cell again.
    Frame(15.0 * 60);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2002, "12"}}));
    // the new view of the finished building redraws the same window without a countdown
    ASSERT_EQ(Show<BuildingUpgradePopupScript>(UpgradeView(CELL_STATE::IDLE)), popup);
    EXPECT_TRUE(Shown(popup->priceDescriptionBackgroundGO));
    // The idle view must leave no timer under the popup's name, or a later end would send another
    // request.
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(popup->TimerName()));
}

TEST_F(BuildingUpgradePopupTest, ARunningConstructionLeftForAnotherViewStopsItsCountdown) {
    auto view = UpgradeView(CELL_STATE::UPGRADE);
    view->stateView.timeLeft = 30 * MINUTE;
    view->stateView.fullTime = 60 * MINUTE;
    auto* popup = Open(view);
    ASSERT_NE(popup, nullptr);
    // Proves that there was a countdown to stop; without this check the silence at the end would
    // mean nothing.
    ASSERT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning(popup->TimerName()));
    Show<BuildingUpgradePopupScript>(UpgradeView(CELL_STATE::IDLE));
    TakeSent();
    // One minute past the old end, so a timer that survived the change of view would have fired in
    // this frame.
    Frame(31.0 * 60);
    EXPECT_TRUE(TakeSent().empty()) << "the old countdown's end asks nothing";
}

TEST_F(BuildingUpgradePopupTest, ButtonsBuildThenClose) {
    struct Case {
        const char* name;
        bool instant;
        std::string payload;
    };
    // The payload is cell, building, instant flag and level, so the two buttons differ only in the
    // flag.
    for (const auto& c : {Case{"upgrade", false, "[12,7,false,3]"}, Case{"instant", true, "[12,7,true,3]"}}) {
        SCOPED_TRACE(c.name);
        auto* popup = Open(UpgradeView());
        ASSERT_NE(popup, nullptr);
        TakeSent();
        Press(c.instant ? popup->instantButton : popup->upgradeButton);
        // No frame runs between the press and this check: the build command and the closing
        // statistic are both sent during the press, in that order.
        EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2003, c.payload}, CLOSED}));
        // The popup itself leaves only after frames have run, and the next case needs it gone to
        // open a new one.
        Settle();
        EXPECT_EQ(OnShow<BuildingUpgradePopupScript>(), nullptr);
    }
}

TEST_F(BuildingUpgradePopupTest, BusyBuildersOpenThePanelWhoseFinishBuildsTheBusyBuildingAtOnce) {
    auto* popup = Open(UpgradeView());
    ASSERT_NE(popup, nullptr);
    BuildersBusy(Busy());
    TakeSent();

    // The press is answered with a panel instead of a build command, because the popup remembers
    // the last busy view it received.
    Press(popup->upgradeButton);
    EXPECT_TRUE(TakeSent().empty()) << "nothing is built while the builders are busy";
    auto* panelObject = popup->busyPanel();
    ASSERT_NE(panelObject, nullptr);
    // The panel hangs under the popup's own object, which is also why the count below can search
    // the popup's children.
    EXPECT_EQ(panelObject->parent(), popup->gameObject());
    auto* panel = panelObject->GetComponent<BuildersBusyScript>();
    EXPECT_EQ(panel->desc->text(), "The builders are busy with the barracks.");
    EXPECT_EQ(panel->cost->text(), "40");
    EXPECT_NE(panel->costIcon->GetSprite(), nullptr);
    // A second press while the panel is open must not stack another one on top.
    Press(popup->upgradeButton);
    EXPECT_EQ(popup->gameObject()->GetComponentsInChildren<BuildersBusyScript>().size(), 1u)
        << "one panel at a time";

    Press(panel->finishBtn);
    // Finish builds the busy building, cell 4 and building 9 at level 2, with the instant flag
    // set, and then asks about the builders again. The popup's own cell 12 does not appear in
    // either message.
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2003, "[4,9,true,2]"}, {2, 2006, "[4,9]"}}));
    Settle();
    EXPECT_EQ(popup->busyPanel(), nullptr);
    EXPECT_EQ(OnShow<BuildingUpgradePopupScript>(), popup) << "the popup stays open";
}

TEST_F(BuildingUpgradePopupTest, PanelCloseAsksAgainAndTheBusyBuildingsUpdateFreesTheBuilders) {
    auto* popup = Open(UpgradeView());
    ASSERT_NE(popup, nullptr);
    BuildersBusy(Busy());
    Press(popup->upgradeButton);
    auto* panel = popup->busyPanel()->GetComponent<BuildersBusyScript>();
    TakeSent();
    Press(panel->closeBtn);
    // No frame runs between the two presses, so the second one reaches a panel that is already
    // closing and must not ask again.
    Press(panel->parentBtn);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2006, "[4,9]"}})) << "closed once";
    Settle();

    // another building of the same cell, or the same building elsewhere, does not free them
    Update(Cell(4, 10, CELL_STATE::IDLE));
    Update(Cell(5, 9, CELL_STATE::IDLE));
    // Still busy, so the press opens a panel and sends nothing; this is how the test sees the
    // remembered state from outside.
    Press(popup->upgradeButton);
    EXPECT_TRUE(TakeSent().empty());
    Settle();
    ASSERT_NE(popup->busyPanel(), nullptr);
    Press(popup->busyPanel()->GetComponent<BuildersBusyScript>()->closeBtn);
    Settle();
    TakeSent();

    // Cell and building both match and the state is no longer UPGRADE, so the popup forgets the
    // busy view by itself, without asking the server.
    Update(Cell(4, 9, CELL_STATE::IDLE));
    EXPECT_TRUE(TakeSent().empty());
    // The same press now builds the popup's own building, with the flag false.
    Press(popup->upgradeButton);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2003, "[12,7,false,3]"}, CLOSED}));
}

TEST_F(BuildingUpgradePopupTest, CellUpdatesAskForThePopupsCellAndForABuildingThatStartsUpgrading) {
    auto* popup = Open(UpgradeView());
    ASSERT_NE(popup, nullptr);
    TakeSent();
    // An update of the popup's own cell makes it request a fresh view, since the one on show may
    // be out of date.
    Update(Cell(12, 7, CELL_STATE::IDLE));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2002, "12"}}));
    // Another building that starts upgrading may have taken the builders, so the popup asks about
    // that building, cell 3 and building 2.
    Update(Cell(3, 2, CELL_STATE::UPGRADE));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2006, "[3,2]"}}));

    // with the builders known busy, only an update of the busy building itself asks again
    BuildersBusy(Busy());
    Update(Cell(3, 2, CELL_STATE::UPGRADE));
    EXPECT_TRUE(TakeSent().empty());
    // The busy building is still in UPGRADE here, so it is not freed; the popup asks the server
    // about it instead.
    Update(Cell(4, 9, CELL_STATE::UPGRADE));
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2006, "[4,9]"}}));
    // the server's answer that nobody is busy frees them
    BuildersBusy(Busy());
    // After the null answer the press builds at once, which proves that the busy view set just
    // above was dropped.
    BuildersBusy(nullptr);
    Press(popup->upgradeButton);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{2, 2003, "[12,7,false,3]"}, CLOSED}));
}

}  // namespace
}  // namespace BuildingPopupsTest
