// The radial menu of a building cell: the fan of button targets, the fly-out and fly-in, the title rule,
// close requests during the fly-out and the requests of the buttons.
#include "base/base/BaseComponentTypes.hpp"
#include "base/base/BuildingActionButtonScript.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// In the references, # alone means the button's own object and #Label its child of that name. The
// CanvasGroup is needed because the menu fades its buttons through it.
constexpr const char* BUTTON = R"({"name": "Button",
  "rect": {"sizeDelta": [56, 56]},
  "components": [{"type": "UI::CanvasGroup"}, {"type": "UI::Image"}, {"type": "ComponentSpriteScript"},
                 {"type": "SingleActionButton"},
                 {"type": "BuildingActionButtonScript", "buttonComponent": "#", "textComponent": "#Label",
                  "imageComponent": "#"}],
  "children": [{"name": "Label", "components": [{"type": "UI::Text"}]}]})";

// The default level and name are the ones that keep the title visible; a test changes one of them
// to hide it. Cell id 4 and build id 9 differ so that a payload shows which of the two was sent.
// The text beside each action is not what the button displays.
BuildingCellView View(std::vector<BUILDING_ACTIONS> actions, int level = 2, std::string name = "Barracks") {
    BuildingCellView view;
    view.cellId = 4;
    view.buildId = 9;
    view.level = level;
    view.name = std::move(name);
    view.description = "Barracks of the north";
    for (auto action : actions) {
        view.buildingActions.push_back({"ignored", action});
    }
    return view;
}

// Opens the menu without a cell or controller. The test's callback takes the cell's place, and
// closed counts how often the menu reports that it has gone.
class RadialMenuTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        BaseComponentTypes::Register();
        engine::Time::SetClock(clock);
        // Listens at the level of the outgoing message text, so the tests see the complete
        // envelope that would be sent; Sent decodes it later.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& text) { sent.push_back(text); },
            listeners);
        auto* object = engine::SceneObject::Create("Menu");
        auto* title = engine::SceneObject::Create("Title", object);
        engine::Runtime::BeginActivationBatch();
        menu = object->AddComponent<RadialMenuScript>();
        menu->buttonsContainer = engine::SceneObject::Create("Buttons", object);
        menu->buttonPrefab = engine::Template::Parse("Button", BUTTON);
        menu->buildingNameBackgroundGO = title;
        // These numbers set the timing used below: a flight of 150 units at 600 per second takes
        // 0.25 s, and the buttons start 0.2 s apart. With three buttons the last one starts at 0.4
        // s and lands at 0.65 s, about 39 frames.
        menu->distanceFromCenter = 150.0f;
        menu->speed = 600.0f;
        menu->showDelayPerButton = 0.2f;
        engine::Runtime::EndActivationBatch();
        menuObject = object;
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    void Open(const BuildingCellView& view) {
        menu->InitItems(view, [this] { ++closed; });
    }
    // Moves the clock before running the frame, so each frame sees a step of 1/60 s; 60 frames
    // make one second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(1.0 / 60);
            engine::Runtime::RunFrame();
        }
    }
    // Goes through the plain menu pointer, so it may be called only while the menu exists. A
    // missing button makes at() throw.
    engine::Vec2 Position(size_t button) const { return menu->transforms.at(button)->anchoredPosition(); }
    // Degrees run counterclockwise from the positive x axis, so -90 points straight down:
    // Polar(150, -90) is about (0, -150).
    static engine::Vec2 Polar(float radius, float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        return {radius * std::cos(r), radius * std::sin(r)};
    }
    // Gives family and command in sending order. The decoded envelope is dereferenced directly, so
    // this expects valid JSON from the sender.
    std::vector<std::pair<int, int>> Sent() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& text : sent) {
            auto envelope = JsonHelper::ToObject<ServerCommandView>(text);
            out.emplace_back(static_cast<int>(envelope->commandFamily), envelope->command);
        }
        return out;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    engine::LogCapture log;
    RadialMenuScript* menu = nullptr;
    engine::Ref<engine::SceneObject> menuObject;
    std::vector<std::string> sent;
    int closed = 0;
};

void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The expected angles follow -90 + 22.5 * (count - 1) + 30 * index. For three actions that is -90
// + 45 = -45, then -15 and 15; for a single one it stays at -90.
TEST_F(RadialMenuTest, ButtonsFanOutFromMinusNinetyDegreesByTheActionCount) {
    struct Case {
        int actions;
        std::vector<float> degrees;
    };
    for (const auto& c : {Case{3, {-45, -15, 15}}, Case{1, {-90}}, Case{2, {-67.5f, -37.5f}}}) {
        for (int i = 0; i < c.actions; ++i) {
            ExpectNear(menu->ButtonTarget(i, c.actions), Polar(150.0f, c.degrees[static_cast<size_t>(i)]));
        }
    }
}

TEST_F(RadialMenuTest, FlyOutStartsTheButtonsOneAfterAnotherAndEndsOnTheTargets) {
    Open(View({BUILDING_ACTIONS::INFO, BUILDING_ACTIONS::UPGRADE, BUILDING_ACTIONS::ARMY}));
    ASSERT_EQ(menu->transforms.size(), 3u);
    EXPECT_TRUE(menu->isShowingAnimActive);
    // Three frames are 0.05 s: enough for the first button to leave the center, too early for the
    // third.
    Frames(3);
    EXPECT_NE(Position(0).x, 0.0f) << "the first button moves at once";
    ExpectNear(Position(2), {0, 0});  // the third starts 0.4 s later
    EXPECT_GT(menu->canvasGroups[0]->alpha(), 0.0f);
    Frames(60);
    EXPECT_FALSE(menu->isShowingAnimActive);
    for (size_t i = 0; i < 3; ++i) {
        ExpectNear(Position(i), menu->ButtonTarget(static_cast<int>(i), 3));
        EXPECT_FLOAT_EQ(menu->canvasGroups[i]->alpha(), 1.0f);
    }
    // every button shows the cell's description
    auto* script = menuObject->Find("Buttons")->GetChild(0)->GetComponent<BuildingActionButtonScript>();
    EXPECT_EQ(script->textComponent->text(), "Barracks of the north");
    // No sprites are loaded in this fixture, so the missing picture is logged, yet the button is
    // still created and flies out.
    EXPECT_TRUE(log.Contains("Can`t find button sprite for action: INFO"));
}

// The fan is laid out by the number of actions, not of visible buttons. INFO at index 1 of 2 lands
// at -37.5 degrees; if the unknown action were dropped, it would be alone at -90.
TEST_F(RadialMenuTest, UnknownActionKeepsAHiddenSlotInTheFan) {
    Open(View({BUILDING_ACTIONS::UNKNOWN, BUILDING_ACTIONS::INFO}));
    ASSERT_EQ(menu->transforms.size(), 2u);
    EXPECT_FALSE(menuObject->Find("Buttons")->GetChild(0)->activeSelf());
    Frames(60);
    ExpectNear(Position(1), Polar(150.0f, -37.5f));
}

TEST_F(RadialMenuTest, BuildingWithoutLevelOrNameHidesTheTitleAndUsesRadiusHundred) {
    for (const auto& view : {View({BUILDING_ACTIONS::INFO}, 0), View({BUILDING_ACTIONS::INFO}, 3, "")}) {
        // InitItems overwrites the distance and hides the title, so both are reset in each round.
        // Otherwise the second view would pass on the results of the first.
        menu->distanceFromCenter = 150.0f;
        menu->buildingNameBackgroundGO->SetActive(true);
        menu->InitItems(view, {});
        EXPECT_FALSE(menu->buildingNameBackgroundGO->activeSelf());
        EXPECT_FLOAT_EQ(menu->distanceFromCenter, 100.0f);
    }
}

// Two frames in, only the first button is on its way, as the last one lands at about 0.65 s. A
// close request at this point has to be remembered until then, and a second one must not cause a
// second fly-in or callback.
TEST_F(RadialMenuTest, CloseDuringTheFlyOutWaitsForTheLastButtonThenFliesIn) {
    Open(View({BUILDING_ACTIONS::INFO, BUILDING_ACTIONS::UPGRADE, BUILDING_ACTIONS::ARMY}));
    Frames(2);
    Messenger<>::Broadcast(POPUP_EVENT::ON_BACKGROUND_CLICKED);
    Messenger<>::Broadcast(POPUP_EVENT::ON_BACKGROUND_CLICKED);  // two requests end as one
    // no button turns back while the others still fly out
    float previous = 0.0f;
    bool turnedBack = false;
    // Watches the first button's distance from the center. A drop means it is flying back, which
    // is allowed only once the fly-out is over. The limit of 200 frames, about 3.3 s, keeps the
    // loop from hanging if the menu stays.
    for (int frame = 0; frame < 200 && menuObject.Get() != nullptr; ++frame) {
        const auto p = Position(0);
        const float distance = std::hypot(p.x, p.y);
        if (distance < previous - 1e-3f) {
            EXPECT_FALSE(menu->isShowingAnimActive) << "frame " << frame;
            turnedBack = true;
        }
        previous = distance;
        Frames(1);
    }
    EXPECT_TRUE(turnedBack);
    Frames(60);
    EXPECT_EQ(menuObject.Get(), nullptr);
    EXPECT_EQ(closed, 1) << "the cell is told once";
}

// With no button to wait for, no fly-in can signal the end, so HideButtons has to remove the menu
// itself and still tell the cell once. The single frame completes the destruction.
TEST_F(RadialMenuTest, MenuWithoutButtonsGoesAtOnce) {
    Open(View({}));
    menu->HideButtons();
    engine::Runtime::RunFrame();
    EXPECT_EQ(menuObject.Get(), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(RadialMenuTest, EachButtonClosesTheMenuAndSendsItsOneRequest) {
    // An empty list with a null payload marks an action without a request; for those the menu is
    // expected to stay open after the press.
    struct Case {
        BUILDING_ACTIONS action;
        std::vector<std::pair<int, int>> sent;
        const char* payload;
    };
    const Case cases[] = {
        {BUILDING_ACTIONS::INFO, {{2, 2001}}, "4"},
        {BUILDING_ACTIONS::UPGRADE, {{2, 2002}}, "4"},
        {BUILDING_ACTIONS::ARMY, {{12, 12000}}, "0"},
        {BUILDING_ACTIONS::SCIENCE, {{13, 13000}}, "0"},
        {BUILDING_ACTIONS::HERO_SKILL_UPGRADE, {{10, 10007}}, ""},
        {BUILDING_ACTIONS::MAIL, {}, nullptr},
        {BUILDING_ACTIONS::EXPLORE, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Each round needs a new menu, so the fixture is rebuilt by hand. Shutdown also removes
        // the listeners object made when the fixture was constructed, so a new one has to exist
        // before SetUp attaches to it. The framework's own TearDown then matches the last SetUp.
        TearDown();
        sent.clear();
        closed = 0;
        listeners = engine::SceneObject::Create("Listeners");
        SetUp();
        Open(View({c.action}));
        // Lets the fly-out finish first, so the press is not held back as a close request during
        // the animation.
        Frames(60);
        auto* button = menuObject->Find("Buttons")->GetChild(0)->GetComponent<SingleActionButton>();
        button->InvokeAction();
        EXPECT_EQ(Sent(), c.sent);
        // The null check also protects sent.at(0), which would throw for the actions that send
        // nothing.
        if (c.payload != nullptr) {
            EXPECT_EQ(JsonHelper::ToObject<ServerCommandView>(sent.at(0))->data, c.payload);
        }
        Frames(60);
        EXPECT_EQ(menuObject.Get() == nullptr, !c.sent.empty()) << "a bound button closes the menu";
    }
}

}  // namespace
