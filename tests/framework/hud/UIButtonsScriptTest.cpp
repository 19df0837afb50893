// The HUD's window actions: what each button type sends or switches to, which actions are shared, how
// arguments are read when the action runs, and what unknown types and bad arguments do.
#include "HudFixture.hpp"
#include "engine/log/Log.hpp"
#include "framework/hud/SingleButtonScript.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <gtest/gtest.h>

namespace {

using B = UIButtonsScript::BUTTON_TYPE;

// Fetches actions from GetButtonAction by button type, runs them by a click or a direct call, and
// compares the commands that the fixture collected. Types that only send or switch scene share one
// parameterised test, fed by a table of these cases; sharing, bad arguments, popups and the badge
// reset have tests of their own. Given a button, GetButtonAction also binds the action to it,
// which is why a click is enough to run it. The fixture resets the action cache around each test,
// so no shared action carries over.
struct ActionCase {
    B type;
    const char* value;  // nullptr: the argument-free form
    SentCommand sent;   // family 0: nothing is sent
    // Null leaves the scene unchecked; otherwise it is the name expected in the log line of the
    // load attempt.
    const char* sceneLoad = nullptr;
};

class UIButtonsScriptTest : public HudFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(UIButtonsScriptTest, ClickSendsTheTypesRequest) {
    const ActionCase& c = GetParam();
    auto* button = engine::SceneObject::Create("Button")->AddComponent<SingleActionButton>();
    // A case with a value uses the form that takes an argument; the other form is a separate
    // overload, not the same call with an empty string.
    const auto action = c.value ? UIButtonsScript::GetButtonAction(c.type, std::string(c.value), button)
                                : UIButtonsScript::GetButtonAction(c.type, button);
    ASSERT_NE(action, nullptr);
    engine::LogCapture log;
    button->InvokeAction();
    if (c.sent.family != 0) {
        EXPECT_EQ(commands, std::vector<SentCommand>{c.sent});
    } else {
        // The streamed part is evaluated only when the check fails, so front is not called on an
        // empty list.
        EXPECT_TRUE(commands.empty()) << commands.front();
    }
    if (c.sceneLoad != nullptr) {
        EXPECT_TRUE(log.Contains(std::string("Try load: ") + c.sceneLoad));
    }
}

// The profile id is 2^53 + 1, which a double cannot hold, so it shows that ids stay whole numbers
// all the way. EVENTS picks a page by its value: 0 to 3 send the same commands as DAILY_BONUS,
// WEEKLY_BONUS, PAID_QUESTS and OFFERS, while -1 and 7 lie outside and send nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryType, UIButtonsScriptTest,
    ::testing::Values(
        ActionCase{B::PROFILE, "9007199254740993", {1, 1022, "9007199254740993"}},
        ActionCase{B::VIP, nullptr, {1, 1015, ""}}, ActionCase{B::PROVINCES, nullptr, {}, "Province"},
        ActionCase{B::WORLD, nullptr, {}, "World"}, ActionCase{B::BASE, nullptr, {}, "Base"},
        ActionCase{B::MAIL, "42", {11, 11002, "[0,42]"}}, ActionCase{B::ARMY, nullptr, {12, 12000, "0"}},
        ActionCase{B::HEROES, "3", {10, 10000, "3"}}, ActionCase{B::DAILY_QUESTS, nullptr, {5, 5000, ""}},
        ActionCase{B::BONUS, nullptr, {14, 14000, ""}}, ActionCase{B::SHOP, "2", {6, 6000, "2"}},
        ActionCase{B::DEFENCE, nullptr, {}, "Province"}, ActionCase{B::EVENTS, "0", {14, 14000, ""}},
        ActionCase{B::EVENTS, "1", {14, 14002, ""}}, ActionCase{B::EVENTS, "2", {5, 5003, ""}},
        ActionCase{B::EVENTS, "3", {6, 6005, ""}}, ActionCase{B::EVENTS, "-1", {}},
        ActionCase{B::EVENTS, "7", {}}, ActionCase{B::RANKS, nullptr, {1, 1010, ""}},
        ActionCase{B::PAID_QUESTS, nullptr, {5, 5003, ""}},
        ActionCase{B::DAILY_BONUS, nullptr, {14, 14000, ""}},
        ActionCase{B::WEEKLY_BONUS, nullptr, {14, 14002, ""}},
        ActionCase{B::SETTINGS, nullptr, {1, 1030, ""}}, ActionCase{B::SUPPORT, nullptr, {3, 3001, ""}},
        ActionCase{B::NEWS, nullptr, {3, 3000, ""}}, ActionCase{B::OFFERS, nullptr, {6, 6005, ""}}));

// A fixture of its own, because GoogleTest does not allow TEST_F and TEST_P in the same suite.
class UIButtonsActionsTest : public HudFixture {};

// Equality here is that of the returned pointers. An action without arguments can be reused, but
// one with an argument holds it, so even two calls with the same id must give separate actions.
TEST_F(UIButtonsActionsTest, ArgumentFreeActionsAreSharedAndArgumentActionsAreNew) {
    EXPECT_EQ(UIButtonsScript::GetButtonAction(B::VIP), UIButtonsScript::GetButtonAction(B::VIP));
    EXPECT_NE(UIButtonsScript::GetButtonAction(B::PROFILE, std::int64_t{1}, nullptr),
              UIButtonsScript::GetButtonAction(B::PROFILE, std::int64_t{1}, nullptr));
}

TEST_F(UIButtonsActionsTest, ShopWithoutValueSendsMinusOneAndWithoutArrayBindsNothing) {
    auto* button = engine::SceneObject::Create("Button")->AddComponent<SingleActionButton>();
    engine::LogCapture log;
    ASSERT_NE(UIButtonsScript::GetButtonAction(B::SHOP, button), nullptr);
    // The missing value is not noticed when the action is fetched, only when it runs; the click
    // then logs the error and sends -1.
    EXPECT_FALSE(UIButtonsScript::wrongArgs());
    button->InvokeAction();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t parse param with id: 0"));
    EXPECT_EQ(commands, (std::vector<SentCommand>{{6, 6000, "-1"}}));

    int clicks = 0;
    // Replaces the shop action, so the click below can show that the refused call left the
    // button's handler alone. Passing nullopt means no argument array at all, and that is refused
    // at once.
    button->SetOnClick([&clicks] { ++clicks; });
    EXPECT_EQ(UIButtonsScript::GetButtonAction(B::SHOP, std::nullopt, button), nullptr);
    EXPECT_TRUE(UIButtonsScript::wrongArgs());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get action for type: SHOP"));
    button->InvokeAction();
    EXPECT_EQ(clicks, 1) << "the button keeps what it had";
}

// A type with a name is logged by name, and a number outside the enum by its number.
TEST_F(UIButtonsActionsTest, UnknownTypesAreLoggedAndBindNothing) {
    engine::LogCapture log;
    EXPECT_EQ(UIButtonsScript::GetButtonAction(B::UNKNOWN), nullptr);
    EXPECT_EQ(UIButtonsScript::GetButtonAction(static_cast<B>(99)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get action for type: UNKNOWN"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get action for type: 99"));
}

TEST_F(UIButtonsActionsTest, BadArgumentsSendMinusOne) {
    struct Case {
        std::string value;
        const char* data;
    };
    // The whole text must be a number that fits 32 bits: 12x is not read as 12, and 99999999999 is
    // too large. A proper negative such as -5 passes unchanged, so only the failures turn into -1.
    for (const Case& c : {Case{"abc", "-1"}, Case{"12x", "-1"}, Case{"", "-1"}, Case{"99999999999", "-1"},
                          Case{"-5", "-5"}}) {
        commands.clear();
        (*UIButtonsScript::GetButtonAction(B::HEROES, c.value, nullptr))();
        EXPECT_EQ(commands, (std::vector<SentCommand>{{10, 10000, c.data}})) << c.value;
    }
}

TEST_F(UIButtonsActionsTest, ChatQueuesTheClientBuiltPopup) {
    // Filled by the listener, which takes the place of the popup queue; it stays null if the
    // action broadcasts nothing.
    std::shared_ptr<PopupView> queued;
    Messenger<std::shared_ptr<PopupView>>::AddListener(
        POPUP_EVENT::ADD_POPUP_TO_QUEUE, [&](const std::shared_ptr<PopupView>& v) { queued = v; },
        engine::SceneObject::Create("Queue"));
    (*UIButtonsScript::GetButtonAction(B::CHAT))();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->priority, 1);
    EXPECT_EQ(queued->prefabUrl, "ab%localbundle%popup%1#GlobalChat");
    EXPECT_TRUE(commands.empty());
}

TEST_F(UIButtonsActionsTest, DailyQuestsResetsTheBadgeBeforeAsking) {
    auto* manager = CreateManager();
    Receive({{NOTIFICATION_TYPE::DAILY_QUEST, 4}});
    std::vector<std::int32_t> raised;
    // Added after the count of 4 has arrived, so only the reset to 0 is recorded. The check inside
    // runs at the moment of the reset, which proves that the request has not gone out yet.
    manager->onDailyQuestCountChanged.Add([&](std::int32_t n) {
        raised.push_back(n);
        EXPECT_TRUE(commands.empty()) << "reset first";
    });
    (*UIButtonsScript::GetButtonAction(B::DAILY_QUESTS))();
    EXPECT_EQ(raised, std::vector<std::int32_t>{0});
    EXPECT_EQ(commands, (std::vector<SentCommand>{{5, 5000, ""}}));
}

TEST_F(UIButtonsActionsTest, SingleButtonScriptBindsItsTypeWithTheDefaultValue) {
    // The type and default value must be set before the script wakes, since it binds its button by
    // itself: the test never calls GetButtonAction.
    engine::Runtime::BeginActivationBatch();
    auto* object = engine::SceneObject::Create("ShopButton");
    auto* button = object->AddComponent<SingleActionButton>();
    auto* script = object->AddComponent<UI::SingleButtonScript>();
    script->buttonType = B::SHOP;
    script->defaultValue = "2";
    engine::Runtime::EndActivationBatch();
    button->InvokeAction();
    EXPECT_EQ(commands, (std::vector<SentCommand>{{6, 6000, "2"}}));
}

}  // namespace
