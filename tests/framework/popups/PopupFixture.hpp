/*
 * Drives the popup queue without real assets and records what reaches the screen. Queue or QueueAs
 * submits a view, the popup manager asks LibraryPrefabsManager for a template, and the script
 * built from it notes its view in ShownLog. A test runs frames between these steps, usually
 * through Settle, and then compares the views it queued with ShownViews or OnShow. The clock is
 * manual, so time passes only when a test advances it. Outgoing commands and two popup events are
 * collected by listeners on the managers object.
 */
#pragma once
// The smallest world the popup queue runs in: a scene with a canvas, the popup manager, and a template
// manager that answers from an in-memory library one frame later (as a bundle load would).
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/records/HeroInfoPopupView.hpp"
#include "framework/popups/records/HeroesListPopupView.hpp"
#include "framework/popups/records/ShopView.hpp"
#include "framework/popups/records/TrainingView.hpp"
#include "framework/tutorial/SingleTutorialView.hpp"
#include "framework/tutorial/TutorialComponentTypes.hpp"
#include "framework/tutorial/TutorialEvent.hpp"
#include "framework/tutorial/TutorialManager.hpp"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <vector>

namespace PopupTests {

// A record of kind BUILDING for the queue's tests; the real one belongs to the base.
struct BuildingTestView : PopupView {
    // The kind is fixed in the constructor, so a default-made view can be queued as it is.
    BuildingTestView() : PopupView(POPUP_TYPE::BUILDING) {}
};
// Describes the struct to Boost.Describe with PopupView as its base and no members of its own.
BOOST_DESCRIBE_STRUCT(BuildingTestView, (PopupView), ())

// Every test popup notes what it was given, in one list shared by all.
struct Shown {
    std::string script;
    std::shared_ptr<PopupView> view;
};
// The static inside an inline function is one list for the whole program. It outlives each test,
// so the fixture clears it before and after.
inline std::vector<Shown>& ShownLog() {
    static std::vector<Shown> log;
    return log;
}

// A popup that draws nothing and logs the view it receives. The using-declaration keeps the base
// class's other InitItems overloads visible, which the override would otherwise hide.
template <class T>
class RecordingPopup : public Popup<T> {
public:
    using Popup<T>::InitItems;
    void InitItems(const std::shared_ptr<T>& view) override {
        this->currentView = view;
        ShownLog().push_back({this->TypeName(), view});
    }
    // The name comes from the view type T, so an entry in the log names the record and not the
    // popup alias.
    std::string TypeName() const override { return PopupUtils::TypeName(typeid(T)); }
};

using TrainingPopup = RecordingPopup<Army::TrainingView>;
using ShopPopup = RecordingPopup<Shop::ShopView>;
using HeroInfoPopup = RecordingPopup<Hero::HeroInfoPopupView>;
using HeroesListPopup = RecordingPopup<Hero::HeroesListPopupView>;
using BuildingPopup = RecordingPopup<BuildingTestView>;

// Answers template addresses "bundle#Name" from a library in the next frame (or at once when told).
class LibraryPrefabsManager : public PrefabsManager {
public:
    std::shared_ptr<engine::TemplateLibrary> library;
    bool answerAtOnce = false;
    // Counts each call, including one refused for an address without '#'.
    int requests = 0;

    // Returns false only when the address has no '#', and then no answer follows. True means an
    // answer is on its way, but it carries a null template if the library lacks the name.
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        ++requests;
        const auto hash = url.find('#');
        if (hash == std::string::npos) {
            return false;
        }
        // Only the part after the first '#' is looked up: "ab%localbundle%popup%1#GateTutorial"
        // asks for "GateTutorial". The bundle part is ignored.
        const std::string name = url.substr(hash + 1);
        // Holds the library by shared pointer, so it stays alive until the answer runs. The lookup
        // happens then too, so a template added after the request is still found.
        auto answer = [lib = library, name, url, receiver]() {
            auto t = lib->HasTemplate(name) ? lib->LoadTemplate(name) : nullptr;
            // The receiver may have been destroyed while the answer waited, so the reference is
            // resolved only now.
            if (auto* r = receiver.Get()) {
                r->SetAsset(std::move(t), url);
            }
        };
        if (answerAtOnce) {
            answer();
        } else {
            engine::Runtime::Post(std::move(answer));
        }
        return true;
    }
};

// The names are pasted into the JSON without escaping, so they must not contain quotes or
// backslashes.
inline std::string PopupTemplate(const std::string& name, const std::string& script) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + script + R"("}]})";
}

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        // Installed before anything else, so that the scene and the managers run on the manual
        // clock from the start.
        engine::Time::SetClock(clock);
        ShownLog().clear();
        SceneExtension::Reset();
        library = std::make_shared<engine::TemplateLibrary>("popup");
        // The script names must be registered with ComponentRegistry before a popup is built from
        // one of these templates.
        library->AddTemplate("TrainingPrefab", PopupTemplate("TrainingPrefab", "PopupTests::TrainingPopup"));
        library->AddTemplate("Shop", PopupTemplate("Shop", "PopupTests::ShopPopup"));
        library->AddTemplate("HeroInfo", PopupTemplate("HeroInfo", "PopupTests::HeroInfoPopup"));
        library->AddTemplate("HeroesList", PopupTemplate("HeroesList", "PopupTests::HeroesListPopup"));
        library->AddTemplate("BuildingInfo", PopupTemplate("BuildingInfo", "PopupTests::BuildingPopup"));
        engine::SceneManager::RegisterScene("PopupScene", [](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("PopupScene");

        managers = engine::SceneObject::Create("Managers");
        prefabs = managers->AddComponent<LibraryPrefabsManager>();
        // The library can be set only after the component exists, and must be set before the first
        // request, which dereferences it.
        prefabs->library = library;
        manager = managers->AddComponent<PopupManager>();
        // The listeners capture the fixture and are tied to the managers object.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](std::string text) { sent.push_back(engine::json::Read<ServerCommandView>(text)); },
            managers);
        Messenger<>::AddListener(
            POPUP_EVENT::EMPTY_POPUP_QUEUE, [this] { ++emptyQueue; }, managers);
        Messenger<>::AddListener(
            POPUP_EVENT::ON_BACK_BUTTON_PRESSED, [this] { ++backPressed; }, managers);
    }

    void TearDown() override {
        // The runtime shuts down while the manual clock is still installed. Clearing the log
        // afterwards releases the views it kept alive.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        ShownLog().clear();
    }

    // Moves the clock before running the frame, so the frame already sees the new time. With the
    // default of 0 a frame runs but no time passes.
    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    // Two frames: the template answer arrives, then whatever the popup does on showing.
    void Settle() {
        Frame(0.016);
        Frame(0.016);
    }

    template <class T>
    std::shared_ptr<T> Queue(int priority = -100) {
        auto view = std::make_shared<T>();
        if (priority != -100) {
            view->priority = priority;
        }
        // The template argument is the base type, so views of different kinds go out under the
        // same message signature.
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        return view;
    }

    // A wall tutorial whose one step lets only `allowed` through the queue and waits for a marker that no
    // screen registers, run by the real tutorial manager.
    Tutorial::TutorialManager* RunTutorial(const std::string& allowed) {
        TutorialComponentTypes::Register();
        // The argument is inserted as raw JSON, so it has to be a valid value such as a number.
        library->AddTemplate("GateTutorial", R"({"name": "GateTutorial", "components": [
            {"type": "Tutorial::WallTutorialScript", "markerWaitSeconds": 0,
             "tutorialStepData": [{"expectedEvent": 10, "objectId": 4, "expectedPopupType": )" +
                                                 allowed + "}]}]}");
        // Reuses the manager from an earlier call, so one test can run several tutorials without
        // adding a second one.
        auto* tutorials = managers->GetComponent<Tutorial::TutorialManager>();
        if (tutorials == nullptr) {
            tutorials = managers->AddComponent<Tutorial::TutorialManager>();
        }
        auto view = std::make_shared<Tutorial::SingleTutorialView>();
        view->tutorType = Tutorial::TUTOR_TYPE::WALL;
        view->tutorialUrl = "ab%localbundle%popup%1#GateTutorial";
        // One default step, to match the single entry in the template's tutorialStepData.
        view->steps = std::vector<Tutorial::TutorialStepView>(1);
        Messenger<std::shared_ptr<Tutorial::SingleTutorialView>>::Broadcast(
            Tutorial::TUTORIAL_EVENT::SHOW_TUTORIAL, view);
        Settle();
        return tutorials;
    }

    // A view of T queued as a popup of that kind.
    template <class T>
    std::shared_ptr<T> QueueAs(POPUP_TYPE type) {
        // Unlike Queue, this overwrites the kind set by T's constructor and submits through the
        // view's own addToQueue().
        auto view = std::make_shared<T>();
        view->type = type;
        view->addToQueue();
        return view;
    }

    // The view the host shows now (after its script took it).
    std::shared_ptr<PopupView> OnShow() const {
        // Null when there is no host or when its popup has not loaded yet, so a view still waiting
        // for its template does not count as shown.
        PopupParent* host = PopupParent::Current();
        return host && host->isLoaded() ? host->View : nullptr;
    }
    std::vector<std::shared_ptr<PopupView>> ShownViews() const {
        // Keeps the order in which the popups received their views. A view shown twice appears
        // twice.
        std::vector<std::shared_ptr<PopupView>> views;
        for (const auto& s : ShownLog()) {
            views.push_back(s.view);
        }
        return views;
    }
    // Envelopes of USER STAT_ACTION_WITH_PARAMS.
    std::vector<std::string> Stats() const {
        // Returns just the payloads, in the order they were sent.
        std::vector<std::string> out;
        for (const auto& e : sent) {
            if (e.commandFamily == COMMAND_FAMILY::USER && e.command == 1034) {
                out.push_back(e.data);
            }
        }
        return out;
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::TemplateLibrary> library;
    engine::SceneObject* managers = nullptr;
    LibraryPrefabsManager* prefabs = nullptr;
    PopupManager* manager = nullptr;
    std::vector<ServerCommandView> sent;
    int emptyQueue = 0;
    int backPressed = 0;
};

}  // namespace PopupTests
