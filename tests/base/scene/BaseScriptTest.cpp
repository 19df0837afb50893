/*
 * Runs the base scene's controller with three building cells on a hand-driven clock and checks how
 * incoming building data becomes pictures, state objects, ambient animations, menus and outgoing
 * requests. Tests broadcast a whole base or one cell's view through Messenger; it is handled
 * inside that call, so cell fields can be read right after it. Countdowns and the ready report
 * need RunSeconds, while a destroyed object is gone only after a further frame. Outgoing requests
 * collect as pairs of command family and command number, and taking them empties the list, so
 * tests take them just before the step they judge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseComponentTypes.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/BuildingCommand.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/records/WorldCommand.hpp"
#include "core/state/StatAction.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/base/BaseTestSupport.hpp"

namespace {

// Valid cell ids are 0 to 2. CELL_COUNT itself doubles as the first id outside the map in the
// bad-input cases, which is why the log text expected there ends in 3.
constexpr int CELL_COUNT = 3;

// Builds one cell's view as the server would send it. With std::nullopt the view carries no state
// at all, which a cell reports as UNKNOWN; that differs from passing CELL_STATE::EMPTY, which is a
// real state without a decoration.
BuildingCellView Cell(std::int32_t id, const std::string& url, std::optional<CELL_STATE> state) {
    BuildingCellView view;
    view.cellId = id;
    view.url = url;
    if (state) {
        BuildingStateView s;
        s.currentState = *state;
        s.cellId = id;
        view.state = s;
    }
    return view;
}

// The smallest base scene: a controller over three cells, an IDLE state template, the requests it
// sends and the scene-ready reports.
class BaseSceneTest : public testing::Test {
protected:
    // Builds the scene by hand in a fixed order: clock and listener first, so that nothing the
    // scene does at start is missed, then the cells, and the controller last, because it is handed
    // the parent that already holds them.
    void SetUp() override {
        engine::Time::SetClock(clock);
        Messenger<>::AddListener(
            POPUP_EVENT::SCENE_LOADED, [this] { ++loaded; }, listeners);

        auto* root = engine::SceneObject::Create("Base");
        auto* cellsParent = engine::SceneObject::Create("BuildingCells", root);
        // Creation order matters: the cells get no id here, and the tests expect the cell at index
        // i to end up with cellId i.
        for (int i = 0; i < CELL_COUNT; ++i) {
            auto* object = engine::SceneObject::Create("Cell" + std::to_string(i), cellsParent);
            object->AddComponent<engine::ui::Image>();
            auto* picture = object->AddComponent<ComponentSpriteScript>();
            object->AddComponent<SingleActionButton>();
            auto* cell = object->AddComponent<Base::BaseBuildingCellScript>();
            cell->imageComponent = picture;
            cells.push_back(cell);
        }
        BaseComponentTypes::Register();
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        listeners->AddComponent<QueueCoroutineManager>();
        // The controller's parent, templates and menu prefab are assigned after AddComponent, so
        // the components are added inside a batch and the fields are complete by the time the
        // batch ends.
        engine::Runtime::BeginActivationBatch();
        controller = root->AddComponent<Base::BaseScript>();
        controller->buildingCellsParent = cellsParent;
        controller->animationsInspector.push_back(
            {CELL_STATE::IDLE, {engine::Template::Parse("Idle", R"({"name": "IdleDecoration"})")}});
        // A cut-down construction site: the script finds its bar through the reference to the
        // child Bar, and the bar has a text but no slider. It has no particles either, so this
        // site disappears a few seconds after its countdown instead of waiting for dust to settle.
        controller->animationsInspector.push_back(
            {CELL_STATE::UPGRADE, {engine::Template::Parse("Site", R"({"name": "ConstructionSite",
                "components": [{"type": "Base::BuildAnimationScript", "progress": "#Bar"}],
                "children": [{"name": "Bar", "components": [{"type": "UI::Text"}, {"type": "TextWrapper"},
                    {"type": "BuildProgressbarScript", "text": "#Bar"}]}]})")}});
        controller->buildingActionsMenuPrefab = engine::Template::Parse(
            "Menu", R"({"name": "Menu", "components": [{"type": "RadialMenuScript"}]})");
        auto* animations = root->AddComponent<BaseSpriteAnimationsController>();
        for (auto type :
             {BASE_ANIM_TYPE::CHICKEN, BASE_ANIM_TYPE::WALL_UNITS_FRONT, BASE_ANIM_TYPE::WALL_UNITS_BACK}) {
            auto* parent = engine::SceneObject::Create("Anim" + std::to_string(static_cast<int>(type)), root);
            // The parents start hidden, so Shown returning true proves that the controller
            // switched the animation on.
            parent->SetActive(false);
            animations->animSprites.push_back({type, parent, "common#frames"});
            animationObjects[type] = parent;
        }
        engine::Runtime::EndActivationBatch();
        // One frame lets the controller start and send its opening requests. Every test therefore
        // begins with those requests already in sent, and one that compares requests has to take
        // them out first.
        engine::Runtime::RunFrame();
    }
    void TearDown() override {
        // The engine is shut down while the manual clock is still installed; only then is the
        // clock taken away, so the teardown of objects does not run on another time source.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }

    // Passes the pointer on unchanged, including null, which the NullView case relies on.
    void ReceiveBase(std::shared_ptr<BaseView> view) {
        Messenger<std::shared_ptr<BaseView>>::Broadcast(BUILDING_COMMAND::BASE, view);
    }
    // Broadcasts a fresh copy, so a test can go on changing or reusing its own view without
    // touching what the scene received.
    void Update(const BuildingCellView& view) {
        Messenger<std::shared_ptr<BuildingCellView>>::Broadcast(BUILDING_COMMAND::UPDATE_BUILDING_INFO,
                                                                std::make_shared<BuildingCellView>(view));
    }
    // Works only for the three types created in SetUp; for another type the map lookup would
    // insert a null pointer, which is then dereferenced.
    bool Shown(BASE_ANIM_TYPE type) { return animationObjects[type]->activeSelf(); }
    std::vector<std::pair<int, int>> TakeSent() { return sent.Take(); }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    // Must stay declared above sent, because members are initialized in declaration order and the
    // initializer of sent uses this pointer.
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    basetest::SentCommands sent{listeners};
    int loaded = 0;
    std::vector<Base::BaseBuildingCellScript*> cells;
    Base::BaseScript* controller = nullptr;
    engine::SceneObject* root() const { return controller->gameObject(); }
    std::map<BASE_ANIM_TYPE, engine::SceneObject*> animationObjects;
};

// A cell under construction. Times are in milliseconds: timeLeft 5000 ends after 5 s on the manual
// clock, out of a total of 120 s. The building data travels as JSON text inside the state, and the
// cell has to decode it before a site can count down.
BuildingCellView Upgrade(std::int32_t id, std::int64_t timeLeft) {
    BuildingCellView view = Cell(id, "common#shape_square", CELL_STATE::UPGRADE);
    view.state->timeLeft = timeLeft;
    view.state->fullTime = 120000;
    view.state->stateJson = R"({"buildingId": 7, "nextUrl": "", "isWallAnimation": false})";
    return view;
}

// Takes the view by value and returns it with two actions. Without actions a tap opens no menu, so
// tests about menus or tap locks wrap their views in this.
BuildingCellView WithActions(BuildingCellView view) {
    view.buildingActions = {{"Info", BUILDING_ACTIONS::INFO}, {"Upgrade", BUILDING_ACTIONS::UPGRADE}};
    return view;
}

// Compares the whole list, so a changed order fails as surely as a missing, repeated or additional
// request. The list was filled by the single frame at the end of SetUp.
TEST_F(BaseSceneTest, StartAsksForTheAnimationsThenTheBaseThenTheSandboxStateThenTheBadges) {
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{1, 1032}, {2, 2000}, {7, 7010}, {1, 1031}}));
    // the input warm-up leaves nothing behind on the controller
    EXPECT_EQ(controller->GetComponent<engine::ui::Button>(), nullptr);
}

TEST_F(BaseSceneTest, BaseViewDrawsEveryCellWithItsPictureAndState) {
    auto view = std::make_shared<BaseView>();
    // The views arrive in the order 2, 0, 1, so the checks below hold only if a view is matched to
    // its cell by cellId and not by its position in the list.
    view->cellViews = {Cell(2, "common#shape_circle", CELL_STATE::EMPTY),
                       Cell(0, "common#shape_square", CELL_STATE::IDLE),
                       Cell(1, "common#shape_diamond", std::nullopt)};
    ReceiveBase(view);

    const std::vector<std::string> urls = {"common#shape_square", "common#shape_diamond",
                                           "common#shape_circle"};
    for (int i = 0; i < CELL_COUNT; ++i) {
        ASSERT_TRUE(cells[i]->currentView) << "cell " << i;
        EXPECT_EQ(cells[i]->currentView->url, urls[i]);
        EXPECT_EQ(cells[i]->cellId, i);
    }
    // the idle cell shows its decoration under the picture; the empty one shows nothing
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::IDLE);
    auto* idle = cells[0]->buildingState.second.Get();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->parent(), cells[0]->gameObject());
    EXPECT_EQ(cells[2]->buildingState.second.Get(), nullptr);
    EXPECT_EQ(cells[1]->buildingState.first, CELL_STATE::UNKNOWN);

    // the same state again keeps the object
    ReceiveBase(view);
    EXPECT_EQ(cells[0]->buildingState.second.Get(), idle);
}

// Even a base without cells leads to a ready report. At 0.5 s nothing has been reported; at 1.25 s
// the count is 1. The second base starts a wait of its own and brings the count to 2.
TEST_F(BaseSceneTest, ReportsReadyOneSecondAfterEachBase) {
    ReceiveBase(std::make_shared<BaseView>());
    RunSeconds(0.5);
    EXPECT_EQ(loaded, 0);
    RunSeconds(0.75);
    EXPECT_EQ(loaded, 1);
    ReceiveBase(std::make_shared<BaseView>());
    RunSeconds(1.25);
    EXPECT_EQ(loaded, 2);
}

// One faulty base and a piece of the log text it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BadInput {
    const char* name;
    std::shared_ptr<BaseView> view;
    const char* logged;
};

class BaseSceneBadInputTest : public BaseSceneTest, public testing::WithParamInterface<BadInput> {};

TEST_P(BaseSceneBadInputTest, IsLoggedAndTheSceneStillBecomesReady) {
    ReceiveBase(GetParam().view);
    EXPECT_TRUE(log.Contains(GetParam().logged));
    RunSeconds(1.25);
    // For a null view only the log line and the absence of state objects are checked; there is no
    // good cell to look at, and nothing is claimed about the ready report.
    if (GetParam().view) {
        EXPECT_EQ(loaded, 1);
        // the good cell of the same reply is still drawn
        ASSERT_TRUE(cells[1]->currentView);
        EXPECT_EQ(cells[1]->buildingState.first, CELL_STATE::IDLE);
    }
    for (auto* cell : cells) {
        if (cell != cells[1]) {
            EXPECT_EQ(cell->buildingState.second.Get(), nullptr);
        }
    }
}

// Puts the faulty cell first on purpose: the good cell 1 is drawn only if the controller carries
// on after the failure and does not drop the rest of the list.
std::shared_ptr<BaseView> WithGoodCell(BuildingCellView bad) {
    auto view = std::make_shared<BaseView>();
    view->cellViews = {bad, Cell(1, "common#shape_square", CELL_STATE::IDLE)};
    return view;
}

// The state is known and present but its JSON breaks off in the middle, so the failure comes from
// decoding the details and not from choosing the state.
BuildingCellView BadMining() {
    BuildingCellView view = Cell(0, "x", CELL_STATE::MINING);
    view.state->stateJson = "{\"type\": ";
    return view;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseSceneBadInputTest,
    testing::Values(BadInput{"NullView", nullptr, "Null view!"},
                    BadInput{"CellOutsideTheMap", WithGoodCell(Cell(CELL_COUNT, "x", CELL_STATE::IDLE)),
                             "Can`t find cell with id: 3"},
                    BadInput{"UnknownState", WithGoodCell(Cell(0, "x", static_cast<CELL_STATE>(42))),
                             "Unknown cell state 42"},
                    BadInput{"UndecodableMiningState", WithGoodCell(BadMining()), "does not decode"}),
    [](const auto& info) { return std::string(info.param.name); });

// Going from IDLE to EMPTY must remove the decoration from the scene, not merely forget it. That
// is why the cell's children are checked as well as its reference, after a frame that lets the
// destruction take effect.
TEST_F(BaseSceneTest, StateChangeFromIdleDestroysTheDecoration) {
    auto view = std::make_shared<BaseView>();
    view->cellViews = {Cell(0, "common#shape_square", CELL_STATE::IDLE)};
    ReceiveBase(view);
    ASSERT_NE(cells[0]->buildingState.second.Get(), nullptr);
    Messenger<std::shared_ptr<BuildingCellView>>::Broadcast(
        BUILDING_COMMAND::UPDATE_BUILDING_INFO,
        std::make_shared<BuildingCellView>(Cell(0, "common#shape_square", CELL_STATE::EMPTY)));
    engine::Runtime::RunFrame();
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::EMPTY);
    EXPECT_EQ(cells[0]->buildingState.second.Get(), nullptr);
    EXPECT_TRUE(cells[0]->gameObject()->children().empty());
}

TEST_F(BaseSceneTest, ConstructionSiteReplacesTheIdleObjectAndOutlivesTheUpgradeUntilItEnds) {
    Update(Cell(0, "common#shape_square", CELL_STATE::IDLE));
    // A Ref reads as null once its object is destroyed, so the old idle object can be tested after
    // its removal, which a plain pointer would not allow.
    engine::Ref<engine::SceneObject> idle = cells[0]->buildingState.second;
    ASSERT_NE(idle.Get(), nullptr);

    Update(Upgrade(0, 5000));
    engine::Runtime::RunFrame();
    EXPECT_EQ(idle.Get(), nullptr) << "IDLE to UPGRADE destroys the idle object";
    engine::Ref<engine::SceneObject> site = cells[0]->buildingState.second;
    ASSERT_NE(site.Get(), nullptr);
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::UPGRADE);
    ASSERT_NE(cells[0]->buildAnimScript.Get(), nullptr);

    // a new UPGRADE view while the countdown runs keeps the same site
    Update(Upgrade(0, 4000));
    EXPECT_EQ(cells[0]->buildingState.second.Get(), site.Get());

    // UPGRADE to IDLE: the idle object shows at once, the site stays until it ends on its own
    Update(Cell(0, "common#shape_square", CELL_STATE::IDLE));
    engine::Runtime::RunFrame();
    EXPECT_NE(site.Get(), nullptr);
    EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::IDLE);
    EXPECT_NE(cells[0]->buildingState.second.Get(), nullptr);
    // Discards what was sent so far, including the four start-up requests, so the lists below show
    // only what the end of the construction causes.
    TakeSent();
    // its end frees the builders at once, asks for the cell's new state after the dust, then goes
    RunSeconds(4.1);
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{2, 2006}}));
    RunSeconds(1.2);
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{2, 2004}}));
    EXPECT_NE(site.Get(), nullptr);
    RunSeconds(3.2);
    EXPECT_EQ(site.Get(), nullptr);
}

// The counterpart of keeping a running site: with 5000 - 4950 = 50 ms left, the old site is too
// close to its finish to take over a new countdown of 60 s, so the cell has to create another one.
TEST_F(BaseSceneTest, SiteAboutToEndIsReplacedByANewOne) {
    Update(Upgrade(0, 5000));
    auto* first = cells[0]->buildingState.second.Get();
    RunSeconds(4.95);  // 50 ms left
    Update(Upgrade(0, 60000));
    auto* second = cells[0]->buildingState.second.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(BaseSceneTest, AmbientAnimationsFollowTheCellState) {
    Update(Cell(0, "w", CELL_STATE::WALL));
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::WALL_UNITS_FRONT));
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::WALL_UNITS_BACK));
    // A wall switches on two animations but the cell remembers only the front one. Stopping by the
    // remembered type alone would leave the back units visible, which the checks after the change
    // to IDLE would catch.
    EXPECT_EQ(cells[0]->animType, BASE_ANIM_TYPE::WALL_UNITS_FRONT);
    Update(Cell(0, "w", CELL_STATE::IDLE));
    EXPECT_FALSE(Shown(BASE_ANIM_TYPE::WALL_UNITS_FRONT)) << "a wall turning idle stops both wall animations";
    EXPECT_FALSE(Shown(BASE_ANIM_TYPE::WALL_UNITS_BACK));

    Update(Cell(1, "h", CELL_STATE::WAREHOUSE));
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::CHICKEN));
    Update(Cell(1, "h", CELL_STATE::WAREHOUSE));
    EXPECT_TRUE(Shown(BASE_ANIM_TYPE::CHICKEN)) << "a warehouse staying a warehouse keeps its chickens";
    Update(Cell(1, "h", CELL_STATE::EMPTY));
    EXPECT_FALSE(Shown(BASE_ANIM_TYPE::CHICKEN));
}

// Follows one menu through its rules: a tap opens it and sends two requests, a repeated tap on the
// same cell changes nothing, and a tap on another cell or on the background closes it. A closed
// menu must also clear the cell's reference, or that cell could not open one again.
TEST_F(BaseSceneTest, TapOpensOneMenuAndATapElsewhereMovesIt) {
    Update(WithActions(Cell(0, "a", CELL_STATE::IDLE)));
    Update(WithActions(Cell(1, "b", CELL_STATE::IDLE)));
    Update(Cell(2, "c", CELL_STATE::EMPTY));  // no actions: never a menu
    TakeSent();

    cells[0]->button->InvokeAction();
    engine::Ref<engine::SceneObject> menu = cells[0]->menu;
    ASSERT_NE(menu.Get(), nullptr);
    EXPECT_EQ(menu->parent(), cells[0]->gameObject());
    EXPECT_EQ(menu->GetComponent<RadialMenuScript>()->cellId, 0);
    EXPECT_EQ(TakeSent(), (std::vector<std::pair<int, int>>{{1, 1033}, {2, 2007}}));
    EXPECT_TRUE(sent.all.empty());

    cells[0]->button->InvokeAction();
    EXPECT_EQ(cells[0]->menu.Get(), menu.Get()) << "a second tap opens no second menu";
    EXPECT_TRUE(TakeSent().empty());

    cells[1]->button->InvokeAction();
    engine::Runtime::RunFrame();
    EXPECT_EQ(menu.Get(), nullptr) << "another cell's menu closes the first";
    EXPECT_EQ(cells[0]->menu.Get(), nullptr);
    EXPECT_NE(cells[1]->menu.Get(), nullptr);

    // a tap on the map background closes it too; then the cell can open it again
    Messenger<>::Broadcast(POPUP_EVENT::ON_BACKGROUND_CLICKED);
    engine::Runtime::RunFrame();
    EXPECT_EQ(cells[1]->menu.Get(), nullptr);
    cells[1]->button->InvokeAction();
    EXPECT_NE(cells[1]->menu.Get(), nullptr);

    // Drops the requests of the earlier taps, so the empty list below speaks only for the cell
    // without actions.
    TakeSent();
    cells[2]->button->InvokeAction();
    EXPECT_EQ(cells[2]->menu.Get(), nullptr);
    EXPECT_TRUE(TakeSent().empty());
}

// Walks through the three reasons for refusing taps in the order they occur: the countdown is
// nearly over (1000 - 920 = 80 ms left), the countdown has ended and the new view is awaited, and
// the new view has come but the old site still plays its finish. Taps return only when the site is
// gone.
TEST_F(BaseSceneTest, TapsWaitWhileAConstructionEnds) {
    Update(WithActions(Upgrade(0, 1000)));
    EXPECT_TRUE(cells[0]->CanShowBuildingActions());
    RunSeconds(0.92);  // 80 ms left
    EXPECT_FALSE(cells[0]->CanShowBuildingActions()) << "100 ms or less left: taps are ignored";
    cells[0]->button->InvokeAction();
    EXPECT_EQ(cells[0]->menu.Get(), nullptr);

    RunSeconds(0.2);  // the countdown ended: the cell waits for its new view
    EXPECT_TRUE(cells[0]->waitBuildUpdate);
    EXPECT_FALSE(cells[0]->CanShowBuildingActions());
    Update(WithActions(Cell(0, "a", CELL_STATE::IDLE)));
    EXPECT_FALSE(cells[0]->waitBuildUpdate);
    EXPECT_FALSE(cells[0]->CanShowBuildingActions()) << "the site still plays its finish";
    RunSeconds(4.2);
    EXPECT_EQ(cells[0]->buildAnimScript.Get(), nullptr);
    EXPECT_TRUE(cells[0]->CanShowBuildingActions());
}

// A site that never got its data would never finish, so a cell waiting for it would refuse taps
// for good. The cell must still enter UPGRADE, log a warning and stay usable, both for broken JSON
// and for text that is only blanks.
TEST_F(BaseSceneTest, UndecodableConstructionStateDoesNotLockTheCell) {
    struct Case {
        const char* stateJson;
        const char* logged;
    };
    const Case cases[] = {{"{not json", "does not decode"}, {"", "has no state record"}, {"  ", "has no state record"}};
    for (const auto& c : cases) {
        // Hides the fixture's log on purpose: a new capture in each round keeps a warning from an
        // earlier case from satisfying the check of a later one.
        engine::LogCapture log;
        BuildingCellView view = WithActions(Upgrade(0, 5000));
        view.state->stateJson = c.stateJson;
        Update(view);
        EXPECT_EQ(cells[0]->buildingState.first, CELL_STATE::UPGRADE) << c.stateJson;
        EXPECT_TRUE(cells[0]->CanShowBuildingActions()) << c.stateJson;
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, c.logged)) << c.stateJson;
    }
}

// The button can be used only while the user is outside the sandbox, so it follows the opposite of
// the reply: true disables it, false enables it. It has to be assigned before the first broadcast,
// because that reply already sets it.
TEST_F(BaseSceneTest, OnlyALaterSandboxReplySwitchesToTheWorldMap) {
    auto* province = root()->AddComponent<SingleActionButton>();
    controller->provinceSceneButton = province;
    Messenger<bool>::Broadcast(WORLD_COMMAND::IS_USER_IN_SANDBOX, true);
    EXPECT_FALSE(province->interactable());
    EXPECT_FALSE(log.Contains("Try load: World")) << "the first reply only sets the button";
    Messenger<bool>::Broadcast(WORLD_COMMAND::IS_USER_IN_SANDBOX, false);
    EXPECT_TRUE(province->interactable());
    Messenger<bool>::Broadcast(WORLD_COMMAND::IS_USER_IN_SANDBOX, true);
    EXPECT_TRUE(log.Contains("Try load: World"));
}

}  // namespace
