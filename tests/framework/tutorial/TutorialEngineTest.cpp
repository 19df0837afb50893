// The tutorial engine against the real popup queue, the real buffer and the built-in tutorial templates:
// which steps run and are reported, how bad tutorials end, and how a running tutorial crosses a scene switch.
#include "engine/platform/Localization.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/tutorial/MainTutorialScript.hpp"
#include "framework/tutorial/TutorialBuffer.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialParent.hpp"
#include "framework/tutorial/TutorialUIScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/framework/popups/PopupFixture.hpp"

#include <fstream>
#include <sstream>

using Tutorial::TUTOR_TYPE;
using Tutorial::TUTORIAL_EVENT;
using Tutorial::TutorialComponent;
using Tutorial::TutorialManager;
using Tutorial::TutorialParent;

ENGINE_REGISTER_COMPONENT(PopupTests::ShopPopup);

namespace {

// Reads a template from the client's source tree, so the tests run against the real assets. A file
// that cannot be opened gives empty text and no error here.
std::string ReadTemplate(const std::string& name) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/popup/templates/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A wall tutorial of `count` steps that each wait for a tap anywhere (the template's own screen marker).
std::string ScreenSteps(int count, float markerWait = 20) {
    std::string steps;
    for (int i = 0; i < count; ++i) {
        // The comma goes before every step but the first, which keeps the JSON list valid for any
        // count.
        steps += std::string(i ? "," : "") + R"({"expectedEvent": 4, "globalClick": true})";
    }
    // The marker's eventType 4 matches the expectedEvent of every step, so one marker serves them
    // all. Its initFormAwake makes it ready on waking, and tests need not supply a marker.
    return R"({"name": "Steps", "components": [{"type": "Tutorial::WallTutorialScript",
        "overlayPrefab": "template:TutorialOverlay", "markerWaitSeconds": )" +
           std::to_string(markerWait) + R"(, "tutorialStepData": [)" + steps + R"(]}],
        "children": [{"name": "ScreenMarker", "components": [{"type": "Tutorial::TutorialComponent",
            "tutorialType": 3, "eventType": 4, "initFormAwake": true}]}]})";
}

// Builds the data of a SHOW_TUTORIAL command. `start` is a zero-based index even though it is sent
// as startFromStepId: a start of 3 begins with the fourth step, whose stepId is 103.
std::string View(int type, const std::string& url, int steps, int start, const std::string& scene = "") {
    std::string list;
    for (int i = 0; i < steps; ++i) {
        list += std::string(i ? "," : "") + R"({"stepId": )" + std::to_string(100 + i) +
                R"(, "stepText": "Step text", "canSkip": true, "stepScene": ")" + scene + R"("})";
    }
    // The part after # names the template, which has to be in the library under that name.
    return R"({"tutorType": )" + std::to_string(type) + R"(, "tutorialUrl": "ab%localbundle%popup%1#)" + url +
           R"(", "steps": [)" + list + R"(], "startFromStepId": )" + std::to_string(start) + "}";
}

class TutorialEngineTest : public PopupTests::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Templates name their components as text, so the types are registered before any template
        // is instantiated.
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        TutorialComponentTypes::Register();
        // The overlay is needed by every tutorial here, since the scripts refer to it as
        // template:TutorialOverlay.
        for (const char* name : {"TutorialOverlay", "MainTutorial", "WallTutorial"}) {
            library->AddTemplate(name, ReadTemplate(name));
        }
        tutorials = managers->AddComponent<TutorialManager>();
    }
    void TearDown() override {
        // The main tutorial's test loads its own texts into the shared table; they must not reach
        // later tests.
        engine::Localization::Instance().Reset();
        PopupFixture::TearDown();
    }

    // SHOW_TUTORIAL as the server sends it.
    void Show(const std::string& data) {
        // The data takes the same way in as a server command, through the buffer, so its checks
        // are part of each test.
        buffer.ExecuteCommand(16000, data);
        Settle();
        Frame(0.016);
    }
    // Looks the script up afresh on each call, because a scene switch replaces the host and a
    // stored pointer would dangle. Gives null when no tutorial is on screen.
    Tutorial::Tutorial* Script() const {
        TutorialParent* host = TutorialParent::Current();
        return host ? dynamic_cast<Tutorial::Tutorial*>(host->script.Get()) : nullptr;
    }
    Tutorial::TutorialUIScript* Overlay() const {
        auto* script = Script();
        return script ? script->tutorialUI.Get() : nullptr;
    }
    // Taps the highlighted copy of the step's target.
    void TapTarget() {
        auto* overlay = Overlay();
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // own checks.
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->gameObject()->activeInHierarchy());
        // Invokes the action directly, with no pointer position involved.
        overlay->targetButton.Get()->InvokeAction();
        Settle();
    }
    // Picks the step reports out of everything sent, in order. The data is the tutorial type and
    // the step index, so "[3,0]" is the first step of a wall tutorial.
    std::vector<std::string> StepsPassed() const {
        std::vector<std::string> out;
        for (const auto& e : sent) {
            if (e.commandFamily == COMMAND_FAMILY::TUTORIAL && e.command == 16001) {
                out.push_back(e.data);
            }
        }
        return out;
    }
    // Both must hold: the manager has let go of its view, and the flag that marks a tutorial as
    // running is down.
    bool Closed() { return tutorials->currentView == nullptr && !tutorials->IsTutorialProcessed(); }

    TutorialBuffer buffer;
    TutorialManager* tutorials = nullptr;
};

// `start` and the second number in each `passed` entry are step indexes from zero. `log` is part
// of an expected error, or empty when no error is checked.
struct RunCase {
    const char* name;
    int steps;
    int start;
    int taps;
    std::vector<std::string> passed;
    const char* log;
};

class TutorialRunTest : public TutorialEngineTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TutorialRunTest, RunsTheStepsFromTheStartAndReportsEachByIndex) {
    const RunCase& c = GetParam();
    // The template must be in the library before Show, which already instantiates it.
    library->AddTemplate("Steps", ScreenSteps(c.steps));
    engine::LogCapture log;
    Show(View(3, "Steps", c.steps, c.start));
    for (int i = 0; i < c.taps; ++i) {
        TapTarget();
    }
    Settle();
    EXPECT_EQ(StepsPassed(), c.passed);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Script(), nullptr);
    // An empty text only skips this check; it does not assert that the log stayed empty.
    if (*c.log) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.log));
    }
}

// Starting at 3 of 5 leaves the indexes 3 and 4, so two taps finish it. A start equal to the step
// count leaves nothing to run: the tutorial closes with no report. A negative start is refused
// with an error, and also ends closed.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, TutorialRunTest,
    ::testing::Values(RunCase{"FromThreeOfFive", 5, 3, 2, {"[3,3]", "[3,4]"}, ""},
                      RunCase{"StartAtTheEnd", 5, 5, 0, {}, ""},
                      RunCase{"NegativeStartIsRefused", 5, -1, 0, {}, "Tutorial start step -1 refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialEngineTest, SkipReportsTheLastStepAndCloses) {
    library->AddTemplate("Steps", ScreenSteps(6));
    Show(View(3, "Steps", 6, 0));
    TapTarget();
    ASSERT_EQ(StepsPassed(), (std::vector<std::string>{"[3,0]"}));
    // Step 1 is showing now. Skipping reports index 5, the last of six, and sends nothing for
    // steps 1 to 4.
    Overlay()->skipBtn.Get()->InvokeAction();
    Settle();
    EXPECT_EQ(StepsPassed(), (std::vector<std::string>{"[3,0]", "[3,5]"}));
    EXPECT_TRUE(Closed());
}

// `data` is the raw text of the command, so a row can also hold text that is no tutorial at all.
struct BadTutorialCase {
    const char* name;
    std::string data;
    const char* log;
};

class BadTutorialTest : public TutorialEngineTest, public ::testing::WithParamInterface<BadTutorialCase> {};

// Nothing of a bad tutorial holds the popup queue: a shop view queued afterwards is shown.
TEST_P(BadTutorialTest, IsLoggedAndLeavesTheQueueOpen) {
    engine::LogCapture log;
    Show(GetParam().data);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, GetParam().log));
    EXPECT_TRUE(Closed());
    // A tutorial that fails to start must not report progress.
    EXPECT_TRUE(StepsPassed().empty());
    auto shop = QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    EXPECT_EQ(OnShow(), shop);
}

// The number of steps sent must equal the number in the template. MainTutorial has 21, so 22 is
// one too many; WallTutorial has 2, so 1 is too few. The unknown template has well-formed data and
// fails only when its prefab is looked for.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, BadTutorialTest,
    ::testing::Values(BadTutorialCase{"EmptyData", "", "SHOW_TUTORIAL without a tutorial"},
                      BadTutorialCase{"NullData", "null", "SHOW_TUTORIAL without a tutorial"},
                      BadTutorialCase{
                          "NoStepList",
                          R"({"tutorType": 3, "tutorialUrl": "ab%localbundle%popup%1#WallTutorial"})",
                          "without a step list"},
                      BadTutorialCase{"MainWithOneStepTooMany", View(1, "MainTutorial", 22, 0),
                                      "Wrong tutorial steps count!"},
                      BadTutorialCase{"WallWithOneStepTooFew", View(3, "WallTutorial", 1, 0),
                                      "Wrong tutorial steps count!"},
                      BadTutorialCase{"UnknownTemplate", View(3, "NoSuchTutorial", 2, 0), "Prefab is null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialEngineTest, StepWhoseMarkerNeverComesClosesTheTutorialAndOpensTheGate) {
    // the wall's info button (cell 4) is never shown
    library->AddTemplate("Steps", R"({"name": "Steps", "components": [{"type": "Tutorial::WallTutorialScript",
        "overlayPrefab": "template:TutorialOverlay", "markerWaitSeconds": 2,
        "tutorialStepData": [{"expectedEvent": 10, "objectId": 4, "expectedPopupType": [5]}]}]})");
    engine::LogCapture log;
    Show(View(3, "Steps", 1, 0));
    QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    // The tutorial is still waiting for its marker, and meanwhile holds back the shop view.
    EXPECT_EQ(OnShow(), nullptr);
    // 1.5 s is still below the 2 s set as markerWaitSeconds; the next frame brings the total to at
    // least 2.5 s and ends the wait.
    Frame(1.5);
    EXPECT_FALSE(Closed());
    Frame(1.0);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "TUTORIAL >>> No marker 10 : 4 for step 0"));
    EXPECT_TRUE(Closed());
    // A shop view queued after the failure is the one checked, which shows that the queue takes
    // new views again.
    auto shop = QueueAs<Shop::ShopView>(POPUP_TYPE::SHOP);
    Settle();
    EXPECT_EQ(OnShow(), shop);
}

TEST_F(TutorialEngineTest, HighlightOfAMarkedButtonActsOnceAndEndsTheStep) {
    // Starts at index 1, the last of the two steps, so a single tap ends the tutorial.
    Show(View(3, "WallTutorial", 2, 1));
    auto* canvas = engine::SceneObject::Create("Menu");
    auto* button = engine::SceneObject::Create("Info", canvas);
    engine::ui::RectTransform::Of(button)->SetSizeDelta({80, 80});
    button->AddComponent<engine::ui::Image>();
    int actions = 0;
    button->AddComponent<SingleActionButton>()->SetOnClick([&] { ++actions; });
    // another cell's info button does not satisfy the step
    auto* other = engine::SceneObject::Create("OtherInfo", canvas);
    other->AddComponent<SingleActionButton>();
    // The marker with the wrong id is registered first, so the step must choose by objectId and
    // not take the first one of the right event.
    for (auto [object, id] : {std::pair{other, 2}, std::pair{button, 4}}) {
        auto* marker = object->AddComponent<TutorialComponent>();
        marker->tutorialType = TUTOR_TYPE::WALL;
        marker->eventType = TUTORIAL_EVENT::ON_BUILDING_INFO_CLICKED;
        marker->objectId = id;
        marker->Init();
        // Without this call the marker would be registered but not ready to be highlighted.
        marker->SetComponentReady();
    }
    Settle();
    auto* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
    // A step with a target shows the pointer and hides the icon that invites a tap anywhere; the
    // main tutorial's test checks the reverse.
    EXPECT_TRUE(overlay->pointerRT.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->nextDescIconGO.Get()->activeSelf());
    EXPECT_EQ(overlay->descriptionText.Get()->text(), "Step text");
    TapTarget();
    // The tap lands on the overlay's copy, yet the real button's action must run, and just once.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(StepsPassed(), (std::vector<std::string>{"[3,1]"}));
    EXPECT_TRUE(Closed());
}

// An objectId of -1 in a step means it names no object. Searching for a marker to highlight is
// stricter than accepting a trigger: the search passes over the marker with id 7, while a
// broadcast from that same marker ends the wait.
TEST_F(TutorialEngineTest, MarkerWithAnIdDoesNotAnswerAStepWithoutOneButItsTriggerCounts) {
    library->AddTemplate("Steps", R"({"name": "Steps", "components": [{"type": "Tutorial::WallTutorialScript",
        "overlayPrefab": "template:TutorialOverlay",
        "tutorialStepData": [{"expectedEvent": 11, "objectId": -1}]}]})");
    Show(View(3, "Steps", 1, 0));
    auto* marker = engine::SceneObject::Create("Cell7")->AddComponent<TutorialComponent>();
    marker->tutorialType = TUTOR_TYPE::WALL;
    marker->eventType = TUTORIAL_EVENT::ON_CELL_CLICKED;
    marker->objectId = 7;
    marker->Init();
    marker->SetComponentReady();
    Settle();
    EXPECT_FALSE(Overlay()->gameObject()->activeSelf());  // the search did not pick it
    // Sends by hand what a clicked marker broadcasts, as the overlay offers no target to tap.
    Messenger<TutorialComponent*>::Broadcast(TUTORIAL_EVENT::TUTORIAL_STEP, marker);
    EXPECT_FALSE(Script()->waitTrigger);
}

TEST_F(TutorialEngineTest, RunningTutorialCrossesASceneSwitch) {
    library->AddTemplate("Steps", ScreenSteps(2));
    Show(View(3, "Steps", 2, 0));
    // Finishes step 0, so the tutorial has progress to carry over.
    TapTarget();
    // The loading event goes out before the scene is replaced, and the loaded event follows later;
    // the tutorial comes back only after the second one.
    Messenger<bool>::Broadcast(POPUP_EVENT::SCENE_LOADING, true);
    engine::SceneManager::LoadScene("PopupScene");
    Settle();
    EXPECT_EQ(TutorialParent::Current(), nullptr);  // the old host went with its scene
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    Settle();
    ASSERT_NE(Script(), nullptr);
    EXPECT_TRUE(tutorials->IsTutorialProcessed());
    TapTarget();
    // The new host goes on with step 1. Had it started over, [3,0] would appear twice.
    EXPECT_EQ(StepsPassed(), (std::vector<std::string>{"[3,0]", "[3,1]"}));
    EXPECT_TRUE(Closed());
}

TEST_F(TutorialEngineTest, MainTutorialOpensItsOverviewAtStepTwentyOnly) {
    // Just the first and last of the six descriptions get a text, the two that are checked below.
    engine::Localization::Instance().LoadFromText(
        R"({"EN": {"GENERAL_STEP": "Step", "TUTORIAL_MAIN_STEP_1": "Upgrade", "TUTORIAL_MAIN_STEP_6": "Grow"}})");
    engine::Localization::Instance().SetLanguage("EN");
    // Index 19 is the twentieth step. The overview is still hidden there and appears with index
    // 20, after the tap.
    Show(View(1, "MainTutorial", 21, 19));
    auto* main = dynamic_cast<Tutorial::MainTutorialScript*>(Script());
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->step20ImageGO.Get()->activeSelf());
    TapTarget();
    ASSERT_TRUE(main->step20ImageGO.Get()->activeSelf());
    // An ASSERT, because the lines below index up to 5.
    ASSERT_EQ(main->stepHeaderText.size(), 6u);
    // Headers combine the translated word with a number counted from one, so element 0 reads "Step
    // 1".
    EXPECT_EQ(main->stepHeaderText[0].Get()->text(), "Step 1");
    EXPECT_EQ(main->stepHeaderText[5].Get()->text(), "Step 6");
    EXPECT_EQ(main->stepDescText[0].Get()->text(), "Upgrade");
    EXPECT_EQ(main->stepDescText[5].Get()->text(), "Grow");
    // a tap anywhere step: no pointer, the mark that invites the tap
    EXPECT_FALSE(Overlay()->pointerRT.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(Overlay()->nextDescIconGO.Get()->activeSelf());

    // Closing the overview hides the picture but does not pass the step: no report is added until
    // the next tap, which sends [1,20].
    main->closeBtn.Get()->InvokeAction();
    Settle();
    EXPECT_FALSE(main->step20ImageGO.Get()->activeSelf());
    EXPECT_EQ(StepsPassed(), (std::vector<std::string>{"[1,19]"}));
    TapTarget();
    EXPECT_EQ(StepsPassed(), (std::vector<std::string>{"[1,19]", "[1,20]"}));
}

}  // namespace
