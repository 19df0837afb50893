/*
 * Runs the popup queue end to end: views are queued with a priority, frames run until things
 * settle, and the checks look at the view on show, the log of shown views and the manager's
 * waiting list. A popup is closed through the manager's DestroyPopup, and a Settle follows before
 * the next view is checked. Later cases put other things in the way: the back key, templates that
 * fail to load, a scene change, a tutorial gate and views that arrive as JSON. Where the gate or
 * the closing statistic matters, the view's type is set before it is queued, since both depend on
 * it.
 */
#include "PopupFixture.hpp"

#include "core/net/BufferExtension.hpp"
#include "engine/input/Input.hpp"
#include "framework/popups/PopupRoute.hpp"

namespace PopupTests {

using QueueTest = PopupFixture;

TEST_F(QueueTest, EmptyQueueShowsAViewAtOnceAndReportsTheQueueEmpty) {
    auto heroes = Queue<Hero::HeroesListPopupView>();  // preset priority 0
    // Read before Settle, so the report must already have been made when Queue returns.
    EXPECT_EQ(emptyQueue, 1);
    Settle();
    EXPECT_EQ(OnShow(), heroes);
    ASSERT_EQ(ShownLog().size(), 1u);
    EXPECT_EQ(ShownLog()[0].script, "Hero::HeroesListPopupView");
}

// A view of equal priority does not wait its turn: shop takes the screen and army goes back into
// popupQueue as its single entry. Closing shop then brings army back.
TEST_F(QueueTest, EqualPriorityReplacesTheViewOnShowWhichComesBackAfterwards) {
    auto army = Queue<Army::TrainingView>();
    Settle();
    auto shop = Queue<Shop::ShopView>();
    Settle();
    EXPECT_EQ(OnShow(), shop);
    ASSERT_EQ(manager->popupQueue.size(), 1u);
    EXPECT_EQ(manager->popupQueue[0], army);

    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), army);
    // Each showing is logged, so army is listed twice: once at first and once after its return
    // from the queue.
    EXPECT_EQ(ShownViews(), (std::vector<std::shared_ptr<PopupView>>{army, shop, army}));
}

TEST_F(QueueTest, LowerPriorityWaitsBehindTheViewOnShow) {
    auto army = Queue<Army::TrainingView>();
    Settle();
    // The count starts here to leave out what army's own queueing reported. It must rise by one
    // although army stays on show, so the report does not mean that the screen is free.
    const int emptyBefore = emptyQueue;
    auto heroes = Queue<Hero::HeroesListPopupView>();
    Settle();
    EXPECT_EQ(OnShow(), army);
    EXPECT_EQ(emptyQueue, emptyBefore + 1);
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), heroes);
}

TEST_F(QueueTest, NewerOfTwoWaitingViewsOfEqualPriorityComesFirst) {
    // Priority 5 keeps army on show while the other two are queued; with an equal priority they
    // would replace it instead of waiting.
    auto army = Queue<Army::TrainingView>(5);
    Settle();
    auto shop = Queue<Shop::ShopView>();
    // A second between the two gives hero a later creation time than shop. Among equals the newest
    // comes first, so hero is expected before shop although shop was queued earlier.
    Frame(1.0);
    auto hero = Queue<Hero::HeroInfoPopupView>();
    Settle();
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), hero);
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), shop);
}

// Two views for one template share a window, unlike two views for different templates, where the
// replaced one goes back into the queue. Here the first view is dropped, so closing the second
// leaves nothing to show.
TEST_F(QueueTest, ViewForTheTemplateOnShowGoesToTheSameWindowAndTheOldOneIsGone) {
    auto first = Queue<Shop::ShopView>();
    Settle();
    // Kept just to compare addresses: an equal pointer afterwards shows that the second view went
    // into the existing window and no new one was made.
    auto* window = PopupParent::Current()->script.Get();
    auto second = Queue<Shop::ShopView>();
    Settle();
    EXPECT_EQ(PopupParent::Current()->script.Get(), window);
    EXPECT_EQ(ShownViews(), (std::vector<std::shared_ptr<PopupView>>{first, second}));
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), nullptr);
    EXPECT_TRUE(manager->popupQueue.empty());
}

// With the blocker gone, newShop is shown as the newest view, then hero, then nothing. oldShop is
// superseded by newShop while both wait, so it must not turn up between or after them.
TEST_F(QueueTest, OfSeveralWaitingViewsForOneTemplateOnlyTheNewestIsShown) {
    auto blocker = Queue<Army::TrainingView>(9);
    Settle();
    auto oldShop = Queue<Shop::ShopView>();
    Frame(1.0);
    auto hero = Queue<Hero::HeroInfoPopupView>();
    Frame(1.0);
    auto newShop = Queue<Shop::ShopView>();
    Settle();
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), newShop);
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), hero);
    manager->DestroyPopup();
    Settle();
    EXPECT_EQ(OnShow(), nullptr);
    for (const auto& shown : ShownViews()) {
        EXPECT_NE(shown, oldShop);
    }
}

TEST_F(QueueTest, ViewThatWentBackIntoTheQueueCarriesTheTimeOfItsLastShowing) {
    auto army = Queue<Army::TrainingView>();
    Frame(2.0);
    Settle();
    const auto shownAt = army->popup_creation_time;
    // The view was made before the two-second frame, so a stamp of at least 2000 ms comes from the
    // showing and not from its creation.
    EXPECT_GE(shownAt, 2000);
    Frame(3.0);
    Queue<Shop::ShopView>();
    Settle();
    ASSERT_EQ(manager->popupQueue.size(), 1u);
    // Three more seconds pass before shop pushes army back, yet the stamp is still shownAt: going
    // back into the queue does not set it anew.
    EXPECT_EQ(manager->popupQueue[0]->popup_creation_time, shownAt);
}

// One closing and the statistic messages expected from it; an empty list means that nothing may be
// sent.
struct CloseCase {
    const char* name;
    bool building;
    std::vector<std::string> stats;
};

class ClosingStatisticTest : public PopupFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingStatisticTest, ClosingSendsTheTypeExceptForBuildings) {
    std::shared_ptr<PopupView> view;
    if (GetParam().building) {
        view = std::make_shared<BuildingTestView>();
        view->type = POPUP_TYPE::BUILDING;
    } else {
        view = std::make_shared<Shop::ShopView>();
        // ShopView presets WAIT_CONNECTION, so the type is set by hand; the closing message
        // carries it as 31.
        view->type = POPUP_TYPE::SHOP;
    }
    view->addToQueue();
    Settle();
    manager->DestroyPopup();
    // No Settle comes between closing and this check, so the message has to be sent by
    // DestroyPopup itself.
    EXPECT_EQ(Stats(), GetParam().stats);
}

INSTANTIATE_TEST_SUITE_P(Popups, ClosingStatisticTest,
                         ::testing::Values(CloseCase{"Building", true, {}},
                                           CloseCase{"Shop", false, {"[1,[31]]"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Army has the higher priority and is on show while heroes waits. The first press closes army; the
// second must not close heroes too.
TEST_F(QueueTest, BackKeyTwiceWithinHalfASecondClosesOnePopup) {
    Queue<Hero::HeroesListPopupView>();
    Queue<Army::TrainingView>();
    Settle();
    ASSERT_EQ(manager->popupQueue.size(), 1u);

    engine::Input::InjectKey(engine::KeyCode::ESCAPE, true);
    // A frame between the injected key changes lets the input see a press, a release and a second
    // press instead of just the last state.
    Frame(0.1);
    engine::Input::InjectKey(engine::KeyCode::ESCAPE, false);
    Frame(0.1);
    // Comes 0.2 s after the first press, inside the half second in which blockEscape holds further
    // presses back.
    engine::Input::InjectKey(engine::KeyCode::ESCAPE, true);
    Frame(0.1);
    engine::Input::InjectKey(engine::KeyCode::ESCAPE, false);
    Settle();
    EXPECT_EQ(ShownLog().back().script, "Hero::HeroesListPopupView");
    EXPECT_TRUE(manager->blockEscape);
    Frame(0.6);
    EXPECT_FALSE(manager->blockEscape);
    manager->BackAction();
    Settle();
    EXPECT_EQ(OnShow(), nullptr);
    // Cleared by hand so that the block cannot swallow the next call. With no popup left to close,
    // BackAction is reported through backPressed instead.
    manager->blockEscape = false;
    manager->BackAction();
    EXPECT_EQ(backPressed, 1);
}

TEST_F(QueueTest, TemplateThatFailsToLoadDoesNotBlockTheQueue) {
    library->AddTemplate("Shop", R"({"name": "Shop", "components": []})");  // no popup script
    engine::LogCapture log;
    // Priority 3 puts the broken shop ahead of hero, so the queue has to get past the failure
    // before hero can be shown.
    Queue<Shop::ShopView>(3);
    auto hero = Queue<Hero::HeroInfoPopupView>();
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Popup template did not load"));
    Settle();
    EXPECT_EQ(OnShow(), hero);

    manager->DestroyPopup();
    auto missing = std::make_shared<Shop::ShopView>();
    // This time the template itself is missing from the library. The view keeps its preset
    // priority 1 and so is tried before heroes, which has 0.
    missing->prefabUrl = "ab%localbundle%popup%1#NoSuchTemplate";
    missing->addToQueue();
    auto heroes = Queue<Hero::HeroesListPopupView>();  // waits behind the missing one
    // Drops the first failure's lines, so the message checked next must come from the missing
    // template.
    log.Clear();
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "view dropped: ab%localbundle%popup%1#NoSuchTemplate"));
    Settle();
    EXPECT_EQ(OnShow(), heroes);
    EXPECT_TRUE(manager->popupQueue.empty());
}

// Deriving from ShopView is not enough, since the view's class must be the very one the popup asks
// for. The expected text stops after "found: ", which leaves the name of the local class open.
TEST_F(QueueTest, WrongViewClassIsRefusedAndThePopupCloses) {
    struct DerivedShopView : Shop::ShopView {};
    auto view = std::make_shared<DerivedShopView>();
    engine::LogCapture log;
    view->addToQueue();
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Wrong view type!!! \nneed: Shop::ShopView\nfound: "));
    EXPECT_TRUE(ShownLog().empty());
    // Refusing the view must also take away the popup made for it, or an empty window would stay
    // in the host.
    EXPECT_TRUE(PopupParent::Current()->IsPopupParentEmpty());
}

TEST_F(QueueTest, ViewsWaitingWhenTheSceneChangesAreShownOnceTheNextSceneIsReady) {
    auto army = Queue<Army::TrainingView>();
    Settle();
    // Priority 0 keeps shop waiting behind army, so it is still in the queue when the scene
    // changes.
    auto shop = Queue<Shop::ShopView>(0);
    engine::SceneManager::LoadScene("PopupScene");  // the host and its popup go with the old scene
    Settle();
    // The waiting view survives the change but is held back until SCENE_LOADED is broadcast;
    // settling alone must not show it.
    EXPECT_EQ(OnShow(), nullptr);
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    Settle();
    EXPECT_EQ(OnShow(), shop);
}

// A view of one type against one tutorial step, with the step's permitted kinds given as a JSON
// list of type numbers.
struct GateCase {
    const char* name;
    const char* allowed;  // the step's popup kinds
    POPUP_TYPE type;
    bool shown;
};

class TutorialGateTest : public PopupFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TutorialGateTest, RunningTutorialLetsOnlyTheStepsKindsThrough) {
    RunTutorial(GetParam().allowed);
    auto view = std::make_shared<Shop::ShopView>();
    view->type = GetParam().type;
    view->addToQueue();
    Settle();
    EXPECT_EQ(OnShow() == view, GetParam().shown);
}

// The list "[9]" lets HERO_INFO through and stops SHOP. WAIT_CONNECTION passes without being
// listed, and an empty list forbids nothing.
INSTANTIATE_TEST_SUITE_P(Popups, TutorialGateTest,
                         ::testing::Values(GateCase{"Shop", "[9]", POPUP_TYPE::SHOP, false},
                                           GateCase{"HeroInfo", "[9]", POPUP_TYPE::HERO_INFO, true},
                                           GateCase{"WaitConnection", "[9]", POPUP_TYPE::WAIT_CONNECTION,
                                                    true},
                                           GateCase{"EmptyListLetsAllThrough", "[]", POPUP_TYPE::SHOP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gate also acts on a popup that is already open: shop is gone by the time RunTutorial
// returns. BUILDING is permitted by "[5]", so its showing proves that the forced close did not
// stall the queue.
TEST_F(QueueTest, StepThatForbidsThePopupOnShowClosesItAndTheQueueGoesOn) {
    auto shop = QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    ASSERT_EQ(OnShow(), shop);
    RunTutorial("[5]");
    EXPECT_EQ(OnShow(), nullptr);
    auto building = QueueAs<BuildingTestView>(POPUP_TYPE::BUILDING);
    Settle();
    EXPECT_EQ(OnShow(), building);
}

// WAIT_CONNECTION is not in "[5]" either, but the step change must not close it as it closes a
// SHOP popup.
TEST_F(QueueTest, StepChangeLeavesAWaitConnectionPopupOnShow) {
    auto waiting = QueueAs<Shop::ShopView>(POPUP_TYPE::WAIT_CONNECTION);
    Settle();
    RunTutorial("[5]");
    EXPECT_EQ(OnShow(), waiting);
}

TEST_F(QueueTest, EndedTutorialOpensTheGateAgain) {
    auto* tutorials = RunTutorial("[5]");
    QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    EXPECT_EQ(OnShow(), nullptr);
    tutorials->DestroyTutorial(Tutorial::TUTOR_TYPE::WALL);
    Settle();
    // Both views are ShopViews, so the check compares with the one queued after the tutorial's
    // end; a late showing of the first would not satisfy it.
    auto shop = QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    EXPECT_EQ(OnShow(), shop);
}

TEST_F(QueueTest, ServerViewWithoutTypeCountsAsWaitConnectionAndPassesTheGate) {
    RunTutorial("[5]");
    AbstractBuffer buffer(COMMAND_FAMILY::SHOP);
    BufferExtension::AddPopup<Shop::ShopView>(buffer, COMMAND_FAMILY::SHOP);
    // Command 6 reaches the handler that AddPopup registered. The JSON names no type, so the view
    // keeps its WAIT_CONNECTION preset, which the gate lets pass.
    buffer.ExecuteCommand(6, R"({"priority": 1, "prefabUrl": "ab%localbundle%popup%1#Shop"})");
    Settle();
    auto shown = OnShow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->type, POPUP_TYPE::WAIT_CONNECTION);
}

// A faulty view as server JSON, a piece of the log line it must cause, and whether it is still
// shown.
struct BadViewCase {
    const char* name;
    const char* json;
    const char* log;
    bool shown;
};

class BadServerViewTest : public PopupFixture, public ::testing::WithParamInterface<BadViewCase> {};

// A bad view gets a log line and the queue goes on: the army view queued after it is shown.
TEST_P(BadServerViewTest, BadViewIsLoggedAndTheQueueKeepsWorking) {
    AbstractBuffer buffer(COMMAND_FAMILY::SHOP);
    BufferExtension::AddPopup<Shop::ShopView>(buffer, COMMAND_FAMILY::SHOP);
    engine::LogCapture log;
    // A priority given as text makes reading the view fail with an exception. Logging its message
    // here lets all three cases be checked through the same log.
    try {
        buffer.ExecuteCommand(6, GetParam().json);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());  // what the link's pump does with a handler's exception
    }
    Settle();
    EXPECT_TRUE(log.Contains(GetParam().log)) << GetParam().log;
    EXPECT_EQ(OnShow() != nullptr, GetParam().shown);
    // In the two cases that show nothing there is no popup to close, so this call must also work
    // on an empty screen.
    manager->DestroyPopup();
    auto army = Queue<Army::TrainingView>();
    Settle();
    EXPECT_EQ(OnShow(), army);
}

// An unknown type number is logged but the view is still shown, as its template is known. A view
// without a template address or with an unreadable field is not shown.
INSTANTIATE_TEST_SUITE_P(
    Popups, BadServerViewTest,
    ::testing::Values(
        BadViewCase{"UnknownType", R"({"type": 99, "prefabUrl": "ab%localbundle%popup%1#Shop"})",
                    "unknown type 99", true},
        BadViewCase{"NoTemplate", R"({"type": 31, "prefabUrl": ""})", "has no template address", false},
        BadViewCase{"WrongFieldType", R"({"type": 31, "priority": "high"})", "priority", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace PopupTests
