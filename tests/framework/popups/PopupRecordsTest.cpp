/*
 * Checks the data side of popups without putting a view on screen: the values a fresh record
 * starts with, the table of popup types, the correction of remaining times, and the store that
 * keeps one view per type. The timer tests run on a manual clock, so waits are exact numbers of
 * milliseconds. The store is static and outlives a test, so its fixture empties it afterwards.
 * Server messages are played in by calling ExecuteCommand on a buffer whose handler was registered
 * first.
 */
#include "core/bus/Messenger.hpp"
#include "core/net/AbstractBuffer.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "framework/popups/PopupTypeTable.hpp"
#include "framework/popups/PopupUtils.hpp"
#include "framework/popups/StaticPopupView.hpp"
#include "framework/popups/records/ChatView.hpp"
#include "framework/popups/records/ConnectionLostView.hpp"
#include "framework/popups/records/HeroesListPopupView.hpp"
#include "framework/popups/records/MailAndReportsPopupView.hpp"
#include "framework/popups/records/NewsResponse.hpp"
#include "framework/popups/records/ShopView.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The values expected of a newly made record. make is a function and not a finished view, so the
// record is built inside the running test and not while the parameters are set up.
struct PresetCase {
    const char* name;
    std::shared_ptr<PopupView> (*make)();
    int priority;
    const char* prefabUrl;
    POPUP_TYPE type;
};

// Gives every record class a function with the same signature, so its address fits
// PresetCase::make.
template <class T>
std::shared_ptr<PopupView> Make() {
    return std::make_shared<T>();
}

class PopupPresetTest : public ::testing::TestWithParam<PresetCase> {};

// Chat is the one case with a type of its own; the other five expect WAIT_CONNECTION. That preset
// matters because the tutorial gate lets this type pass, so a record has to be given another type
// before the gate can stop it.
TEST_P(PopupPresetTest, RecordPresetsItsPriorityTemplateAndOnlySomeTheirType) {
    const auto view = GetParam().make();
    EXPECT_EQ(view->priority, GetParam().priority);
    EXPECT_EQ(view->prefabUrl, GetParam().prefabUrl);
    EXPECT_EQ(view->type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Records, PopupPresetTest,
    ::testing::Values(
        PresetCase{"Shop", &Make<Shop::ShopView>, 1, "ab%localbundle%popup%1#Shop",
                   POPUP_TYPE::WAIT_CONNECTION},
        PresetCase{"HeroesList", &Make<Hero::HeroesListPopupView>, 0, "ab%localbundle%popup%1#HeroesList",
                   POPUP_TYPE::WAIT_CONNECTION},
        PresetCase{"Chat", &Make<ChatView>, 1, "ab%localbundle%popup%1#GlobalChat", POPUP_TYPE::CHAT},
        PresetCase{"ConnectionLost", &Make<ConnectionLostView>, 1, "ab%localbundle%popup%1#ConnectionLost",
                   POPUP_TYPE::WAIT_CONNECTION},
        PresetCase{"News", &Make<NewsResponse>, 0, "", POPUP_TYPE::WAIT_CONNECTION},
        PresetCase{"MailFromServer", &Make<MailAndReportsPopupView>, 0, "", POPUP_TYPE::WAIT_CONNECTION}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the enumerators by reflection, so a newly added kind is checked without touching the test.
// IsKnown finds a missing row, and the comparison of sizes finds a surplus one.
TEST(PopupTypeTableTest, EveryKindOfTheEnumerationHasOneRow) {
    std::size_t named = 0;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<POPUP_TYPE>>([&](auto d) {
        ++named;
        EXPECT_TRUE(PopupTypeTable::IsKnown(d.value)) << d.name;
    });
    EXPECT_EQ(PopupTypeTable::All().size(), named);
    // A cast can produce a number that no enumerator has, and the table must not claim to know it.
    EXPECT_FALSE(PopupTypeTable::IsKnown(static_cast<POPUP_TYPE>(15)));
}

// A record whose remaining times lose the time the view waited in the queue.
struct TimedView : PopupView {
    std::int64_t timeLeft = 0;
    std::int64_t noTimer = 0;
    // Unlike noTimer, this field is also reduced when it is already negative, because it is
    // registered with checkIfNegative.
    std::int64_t signedTimer = 0;
    std::int64_t unmarked = 0;
    // Names the fields that ConvertTimers may change. unmarked is left out on purpose, to show
    // that a field that is not listed keeps its value.
    static void DescribePopupTimers(PopupTimerList<TimedView>& t) {
        t.Field(&TimedView::timeLeft).Field(&TimedView::noTimer);
        t.Field(&TimedView::signedTimer, PopupTimer{.checkIfNegative = true});
    }
};

class ConvertTimersTest : public ::testing::Test {
protected:
    // The clock has to be in place before a test makes a view, because the view takes its creation
    // time from it.
    void SetUp() override { engine::Time::SetClock(clock); }
    // Takes the manual clock out again so that later tests do not run on a clock that stands
    // still.
    void TearDown() override { engine::Time::SetClock(nullptr); }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

// The view is made at 0 and converted at 3000 ms, so the wait is 3000: 10000 becomes 7000. A plain
// timer at -1 is left alone, while the one with checkIfNegative goes from -1 to -3001.
TEST_F(ConvertTimersTest, MarkedTimesLoseTheWaitAndTheViewBecomesNew) {
    TimedView view;
    view.timeLeft = 10'000;
    view.noTimer = -1;
    view.signedTimer = -1;
    view.unmarked = 10'000;
    clock->Advance(3.0);
    PopupUtils::ConvertTimers(view);
    EXPECT_EQ(view.timeLeft, 7'000);
    EXPECT_EQ(view.noTimer, -1);
    EXPECT_EQ(view.signedTimer, -3'001);
    EXPECT_EQ(view.unmarked, 10'000);
    // Moving the creation time up to now keeps the same wait from being taken off a second time.
    EXPECT_EQ(view.popup_creation_time, 3'000);
}

TEST_F(ConvertTimersTest, CopyOfAViewIsNewerThanItsOriginal) {
    Shop::ShopView original;
    original.priority = 4;
    clock->Advance(1.5);
    Shop::ShopView copy(original);
    EXPECT_EQ(copy.priority, 4);
    EXPECT_EQ(copy.popup_creation_time, original.popup_creation_time + 1'500);
}

class StaticPopupViewTest : public ::testing::Test {
protected:
    // The views live in static storage; without this reset a later test would find those of an
    // earlier one, and the null check at the start of the next test could fail.
    void TearDown() override { StaticPopupView::SetViews(nullptr); }
};

TEST_F(StaticPopupViewTest, ServerListIsKeptByTypeAndADuplicateTypeKeepsTheFirst) {
    AbstractBuffer buffer(COMMAND_FAMILY::USER);
    BufferExtension::AddCommand<std::vector<PopupView>>(buffer, USER_COMMAND::GET_POPUP_INSTANCES);
    EXPECT_EQ(StaticPopupView::Get(POPUP_TYPE::WAIT_CONNECTION), nullptr);
    engine::LogCapture log;
    // Three entries arrive but two types: the second entry of type 0 is logged and dropped, so
    // "a#first" stays and the store holds two views.
    buffer.ExecuteCommand(1005, R"([{"type": 0, "priority": 3, "prefabUrl": "a#first"},
                                   {"type": 0, "priority": 5, "prefabUrl": "a#second"},
                                   {"type": 31, "prefabUrl": "a#shop"}])");
    ASSERT_NE(StaticPopupView::Get(POPUP_TYPE::WAIT_CONNECTION), nullptr);
    EXPECT_EQ(StaticPopupView::Get(POPUP_TYPE::WAIT_CONNECTION)->prefabUrl, "a#first");
    EXPECT_EQ(StaticPopupView::views().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "holds type WAIT_CONNECTION twice"));
}

TEST_F(StaticPopupViewTest, CreateInstancesAsksForTheWaitConnectionView) {
    std::vector<std::string> sent;
    auto* owner = engine::SceneObject::Create("Owner");
    // The listener stands in for the connection and collects the outgoing text instead of sending
    // it.
    Messenger<std::string>::AddListener(
        CONNECTION_EVENT::SEND_MESSAGE, [&](std::string text) { sent.push_back(text); }, owner);
    StaticPopupView::createInstances();
    ASSERT_EQ(sent.size(), 1u);
    // data is a string that itself holds JSON: a list with 0, the number of WAIT_CONNECTION.
    // Command 1005 is the one whose answer fills the store in the test before.
    EXPECT_EQ(sent[0], R"({"commandFamily":1,"command":1005,"data":"[0]"})");
    // The listener writes to the local vector by reference, so the engine is shut down while that
    // vector still exists.
    engine::Runtime::Shutdown();
}

}  // namespace
