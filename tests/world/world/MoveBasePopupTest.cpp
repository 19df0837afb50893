// The move-base popup and the province notice, with the popup bundle's templates and the popup queue: every
// way of leaving the move-base popup answers once, a popup replaced by another answers nothing until it is
// shown again, and the notice's texts.
#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "core/startup/SCENE.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/popups/AbstractPopup.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"
#include "world/world/MoveBaseView.hpp"
#include "world/world/WorldMapComponentTypes.hpp"
#include "world/world/WorldProvinceInfoView.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up later,
// when the template is used.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The members are public because the lambdas in the case table sit inside a derived test class and
// reach the fixture through a WorldPopupsTest reference, which protected access would not allow.
class WorldPopupsTest : public testing::Test {
public:
    // The order matters: component types are registered before the templates that may use them,
    // the scene is registered before it is loaded by name, and the managers object exists before
    // the command recorder is built on it.
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        WorldMapComponentTypes::Register();
        // Time stands still unless a test advances this clock, which keeps the frame and delay
        // steps repeatable.
        engine::Time::SetClock(clock);
        engine::Localization::Instance().LoadFromText(R"({"EN": {"GENERAL_PORTAL": "Portal",
            "WORLD_PORTAL_RESETTLE": "Moved by the portal", "WORLD_PROVINCE_TOWNHALL_UNAVAILABLE": "Town hall",
            "GENERAL_TO_LEVEL": "level"}})");
        // The templates come from the source tree, so renaming a node such as "Panel/Yes" in the
        // JSON breaks these tests.
        auto library = std::make_shared<engine::TemplateLibrary>("popup");
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const char* name : {"MoveBase", "WorldProvinceInfo"}) {
            library->AddTemplate(name, ReadFile(folder / (std::string(name) + ".json")));
        }
        engine::SceneManager::RegisterScene("WorldPopups", [](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("WorldPopups");
        managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        // The library is set before the popup manager is added and before the first frame runs, so
        // prefabs can be found by then.
        managers->AddComponent<BuildingPopupsTest::LibraryPrefabs>()->library = library;
        managers->AddComponent<PopupManager>();
        sent = std::make_unique<basetest::SentCommands>(managers);
        Frame();
    }
    // The current scene, the clock and the texts are global. Without the scene reset, the province
    // chosen in one test would still be current in the next, where yes is expected only to answer.
    void TearDown() override {
        SCENE::SetCurrent(nullptr);
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::Localization::Instance().Reset();
    }
    void Frame() {
        clock->Advance(0.016);
        engine::Runtime::RunFrame();
    }
    // Three frames follow the broadcast so that the popup is on show when the caller looks for it.
    void Queue(std::shared_ptr<PopupView> view) {
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, std::move(view));
        Frame();
        Frame();
        Frame();
    }
    // Returns null both when there is no popup host and when the host holds no popup; the tests
    // read that as nothing on show.
    engine::SceneObject* OnShow() const {
        PopupParent* host = PopupParent::Current();
        auto* script = host ? host->script.Get() : nullptr;
        return script ? script->gameObject() : nullptr;
    }
    // Runs the button's action directly instead of sending a pointer event, then gives the popup
    // two frames to react. A failed assertion here ends this helper but not the calling test.
    void Press(const char* path) {
        auto* shown = OnShow();
        ASSERT_NE(shown, nullptr);
        auto* button = shown->Find(path)->GetComponent<SingleActionButton>();
        ASSERT_NE(button, nullptr) << path;
        button->InvokeAction();
        Frame();
        Frame();
    }
    // The MOVE_BASE answers sent so far.
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        // Family and command number must both match. The recorder keeps everything until it is
        // cleared, so the result is in sending order and covers all answers since then.
        for (const auto& command : sent->all) {
            if (command.commandFamily == COMMAND_FAMILY::WORLD &&
                command.command == static_cast<int>(WORLD_COMMAND::MOVE_BASE)) {
                out.push_back(command.data);
            }
        }
        return out;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    engine::SceneObject* managers = nullptr;
    // Built in SetUp, since it needs the managers object, which is still null when the fixture is
    // constructed.
    std::unique_ptr<basetest::SentCommands> sent;
};

TEST_F(WorldPopupsTest, EveryWayOutOfTheMoveBasePopupAnswersOnce) {
    struct Case {
        const char* name;
        std::function<void(WorldPopupsTest&)> leave;
        const char* answer;
    };
    // Just the yes button answers "true"; the other five ways out, including those that never
    // touch a button, count as a refusal.
    const Case cases[] = {
        {"yes", [](WorldPopupsTest& t) { t.Press("Panel/Yes"); }, "true"},
        {"no", [](WorldPopupsTest& t) { t.Press("Panel/No"); }, "false"},
        {"close button", [](WorldPopupsTest& t) { t.Press("Panel/Close"); }, "false"},
        {"background", [](WorldPopupsTest& t) { t.Press("Background"); }, "false"},
        {"back key", [](WorldPopupsTest& t) { PopupManager::Instance->BackAction(); t.Frame(); t.Frame(); }, "false"},
        {"all popups closed", [](WorldPopupsTest& t) { PopupManager::Instance->CloseAllPopups(); t.Frame(); t.Frame(); },
         "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so earlier answers must go or the next comparison would see
        // them too.
        sent->all.clear();
        Queue(std::make_shared<Popup::MoveBaseView>());
        ASSERT_NE(OnShow(), nullptr);
        c.leave(*this);
        EXPECT_EQ(OnShow(), nullptr);
        // Comparing the whole list checks the value and the count together: no answer or a second
        // "false" fails as well.
        EXPECT_EQ(Answers(), std::vector<std::string>{c.answer});
        clock->Advance(1.0);  // past the back key's block
    }
    EXPECT_FALSE(log.Contains("Try load: Base")) << "yes outside the province scene only answers";
}

TEST_F(WorldPopupsTest, YesInTheProvinceReturnsToTheBase) {
    SCENE::SetCurrent(SCENE::PROVINCE());
    // A null scene would mean that no scene was set above, and the test would then say nothing
    // about the province.
    ASSERT_NE(SCENE::PROVINCE(), nullptr);
    Queue(std::make_shared<Popup::MoveBaseView>());
    Press("Panel/Yes");
    EXPECT_EQ(Answers(), std::vector<std::string>{"true"});
    // The scene switch is observed through its log line, since no Base scene is registered here.
    EXPECT_TRUE(log.Contains("Try load: Base"));
}

TEST_F(WorldPopupsTest, APopupReplacedByAnotherAnswersOnlyWhenShownAgain) {
    Queue(std::make_shared<Popup::MoveBaseView>());
    // The second popup takes the place of the first. That must not count as leaving it, or a
    // "false" would be sent here.
    Queue(std::make_shared<World::WorldProvinceInfoView>(true));
    EXPECT_TRUE(Answers().empty()) << "the question waits in the queue, unanswered";
    Press("Panel/Ok");
    // Press already ran two frames; with this one the returning popup gets three, as many as Queue
    // gives a new one.
    Frame();
    ASSERT_NE(OnShow(), nullptr);
    EXPECT_NE(OnShow()->Find("Panel/Yes"), nullptr) << "the question is asked again";
    Press("Panel/Yes");
    // A single "true" for the whole test also proves that being replaced sent nothing in between.
    EXPECT_EQ(Answers(), std::vector<std::string>{"true"});
}

TEST_F(WorldPopupsTest, TheNoticeNamesThePortalOrTheTownHallLevel) {
    Queue(std::make_shared<World::WorldProvinceInfoView>(true));
    // Looks up the shown popup on each call, so the same lambda reads the second notice after the
    // first one is closed.
    auto text = [this](const char* path) {
        return OnShow()->Find(path)->GetComponent<AbstractText>()->text();
    };
    EXPECT_EQ(text("Panel/Header"), "Portal");
    EXPECT_EQ(text("Panel/Description"), "Moved by the portal");
    Press("Panel/Close");
    Queue(std::make_shared<World::WorldProvinceInfoView>("Frost Vale", 7));
    EXPECT_EQ(text("Panel/Header"), "Frost Vale");
    // The text is put together from the unavailable text, the level, a line break and the level
    // word: "Town hall", 7, then "level".
    EXPECT_EQ(text("Panel/Description"), "Town hall 7\nlevel");
}

}  // namespace
