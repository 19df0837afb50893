/*
 * Lets startup tests drive scene switches and logins frame by frame. SetUp fixes the clock,
 * registers component types and scenes, loads LoadScene and only then creates the managers and
 * listeners. Tests advance time with Frame, Frames or FinishSwitches. Outgoing messages are parsed
 * into sent as they are broadcast, and Sent filters them by family and command. Much of the state
 * is static, so it is reset both before and after each test.
 */
#pragma once
// A runtime with a manual clock, the scene registry's scenes as small engine scenes, the task manager,
// the popup queue with a transition overlay whose covering animation takes 0.2 s, and a record of
// every envelope sent.
#include "app/scenes/StartupServices.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/transition/SceneAnimationContollerScript.hpp"
#include "framework/transition/SceneAnimationScript.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace StartupTests {

// Scenes named here never report ready on their own.
inline std::set<std::string>& SilentScenes() {
    // A local static in an inline function is one object for the whole program, so the tests and
    // ReadyOnStart see the same set. The fixture clears it at both ends of a test.
    static std::set<std::string> names;
    return names;
}

// Plays the part of a scene's own startup code: its root announces SCENE_LOADED when it starts,
// unless the scene is listed as silent.
class ReadyOnStart : public engine::Component {
public:
    void Start() override {
        if (!SilentScenes().contains(gameObject()->scene()->name())) {
            Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
        }
    }
};

// The Short trigger starts Cover, whose event at 0.2 s calls StartAnimation. Covered then loops
// until the Finish trigger, which leads from any state to Uncover, and the event at the end of
// that calls Finish. The type names must match those registered in SetUp.
constexpr const char* kOverlay = R"({
  "name": "Overlay",
  "components": [{"type": "SceneAnimationContollerScript", "animationScript": "#Part"}],
  "children": [{"name": "Part", "components": [
    {"type": "Animator", "controller": {
      "defaultState": "Hidden",
      "states": [{"name": "Hidden"},
                 {"name": "Cover", "length": 0.2, "events": [{"time": 0.2, "function": "StartAnimation"}]},
                 {"name": "Covered", "loop": true, "length": 1},
                 {"name": "Uncover", "length": 0.2, "events": [{"time": 0.2, "function": "Finish"}]}],
      "transitions": [{"from": "Hidden", "to": "Cover", "trigger": "Short"},
                      {"from": "Cover", "to": "Covered", "exitTime": true},
                      {"from": "*", "to": "Uncover", "trigger": "Finish"}]}},
    {"type": "SceneAnimationScript"}]}]
})";

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        // Installed first, so that everything created below runs on manual time.
        engine::Time::SetClock(clock);
        engine::ui::UiComponentTypes::Register();
        // The names are the ones kOverlay uses and must be known before the template is loaded
        // further down.
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
        engine::ComponentRegistry::Register<SceneAnimationContollerScript>("SceneAnimationContollerScript");
        engine::ComponentRegistry::Register<SceneAnimationScript>("SceneAnimationScript");
        SilentScenes().clear();
        SCENE::Reset();
        SceneExtension::Reset();
        InstallStartupServices();
        // Registers the scenes with the engine only. Castle gets its entry in the scene registry
        // from the test that needs it.
        for (const char* name : {"LoadScene", "Base", "Province", "World", "Castle"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {
                auto* root = engine::SceneObject::Create("Root");
                root->AddComponent<ReadyOnStart>();
            });
        }
        engine::SceneManager::LoadScene("LoadScene");
        library->AddTemplate("Overlay", kOverlay);

        managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        popups = managers->AddComponent<PopupManager>();
        popups->LoadSceneAnimationPrefab = library->LoadTemplate("Overlay");
        // Reads each message when it is broadcast, so sent keeps the sending order and tests can
        // compare whole lists.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](std::string text) { sent.push_back(engine::json::Read<ServerCommandView>(text)); },
            managers);
        Messenger<bool>::AddListener(
            POPUP_EVENT::SCENE_LOADING, [this](bool loading) { loadingEvents.push_back(loading); }, managers);
        Messenger<>::AddListener(
            POPUP_EVENT::SCENE_LOADED, [this] { ++loadedEvents; }, managers);
    }

    void TearDown() override {
        // Shut down first, while the clock and services that running objects may use are still in
        // place.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        // Drops hooks installed by a test, which may hold references to that test's local
        // variables.
        SceneExtension::services() = {};
        SceneExtension::Reset();
        SCENE::Reset();
        SilentScenes().clear();
    }

    void Frame(double seconds = 0.05) {
        // Time moves before the frame runs, so the frame already sees the new time.
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    // Runs frames until no switch is in progress (at most ten seconds of game time).
    void FinishSwitches() {
        // The bound is 400 frames of 0.05 s, or 20 s of game time. Reaching it raises no failure
        // here, so callers must check the outcome themselves.
        for (int i = 0; i < 400 && SceneExtension::IsSceneLoadInProgress(); ++i) {
            Frame();
        }
        // Runs even when no switch was in progress, and gives a queued request the frame it needs
        // to begin.
        Frame();
    }
    // Data of the envelopes of one family and command.
    std::vector<std::string> Sent(COMMAND_FAMILY family, int command) const {
        std::vector<std::string> out;
        for (const auto& e : sent) {
            if (e.commandFamily == family && e.command == command) {
                out.push_back(e.data);
            }
        }
        return out;
    }
    // The data of these envelopes names the scene left and then the scene entered, as in
    // [3,["Base","World"]].
    std::vector<std::string> SceneChanges() const { return Sent(COMMAND_FAMILY::USER, 1034); }
    size_t OverlayCount() const {
        size_t count = 0;
        // Overlays are looked for among the persistent roots, which are not part of the scene
        // being replaced. A root counts if it carries the overlay's controller.
        for (auto* root : engine::SceneManager::PersistentScene().roots()) {
            count += root->GetComponent<SceneAnimationContollerScript>() != nullptr ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("startup");
    engine::SceneObject* managers = nullptr;
    PopupManager* popups = nullptr;
    std::vector<ServerCommandView> sent;
    std::vector<bool> loadingEvents;
    int loadedEvents = 0;
};

}  // namespace StartupTests
