/*
 * Runs popup code against a real runtime with a hand-driven clock, so a test decides when each
 * frame happens and how much time it covers. A view broadcast to the popup queue makes the popup
 * manager ask for a template, which arrives one frame later, while pictures are answered inside
 * the request itself. Messages the popup sends are parsed back into family, command and data and
 * pile up until a test takes them. Component types, clock, texts and amount source are set before
 * the scene and its managers exist, and the runtime is shut down before they are reset.
 */
#pragma once
// A scene with a popup host, the popup queue, the countdowns and the popup bundle's real templates (read from
// assets/popup/templates), a sprite manager that answers every address at once, a small localization table,
// owned stuff amounts and the envelopes the client sends.
#include "base/base/BaseComponentTypes.hpp"
#include "base/base/BuildingInfoPopupView.hpp"
#include "base/base/BuildingUpgradePopupView.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "tests/PopupBundleSource.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace BuildingPopupsTest {

using popupsource::ReadFile;

// Every address is a 64 x 48 sprite, given at once.
class AnswerAllSprites : public SpritesManager {
public:
    std::vector<std::string> requested;

    // Answers before it returns, so a test can check a sprite straight after the popup was filled,
    // without another frame.
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override {
        // Recorded before the lookup, so repeated requests for one address count each time.
        requested.push_back(url);
        // One sprite is kept per address, which lets tests compare pointers: a component showing
        // an address holds the very object stored in this map.
        auto& sprite = sprites[url];
        if (!sprite) {
            sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 48, url));
        }
        if (auto* r = receiver.Get()) {
            r->SetAsset(sprite, url);
        }
        return true;
    }

    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

// Templates of the library by the name after "#", in the next frame, as a bundle load would.
class LibraryPrefabs : public PrefabsManager {
public:
    std::shared_ptr<engine::TemplateLibrary> library;

    // An address without "#" names no template and is refused with false, and the receiver is
    // never called. For "x#name" the part after the hash is looked up, and a name the library
    // lacks is answered with null, not with silence.
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        const auto hash = url.find('#');
        if (hash == std::string::npos) {
            return false;
        }
        // The lambda holds its own copies of the library pointer, name and address because it runs
        // after this call has returned. The receiver is looked up again at that time, since it may
        // be gone by then.
        engine::Runtime::Post([lib = library, name = url.substr(hash + 1), url, receiver] {
            auto t = lib->HasTemplate(name) ? lib->LoadTemplate(name) : nullptr;
            if (auto* r = receiver.Get()) {
                r->SetAsset(std::move(t), url);
            }
        });
        return true;
    }
};

struct Sent {
    int family = 0;
    int command = 0;
    std::string data;
    // Lets a test compare whole lists, which checks the order and the number of messages as well
    // as their content.
    bool operator==(const Sent&) const = default;
};
// GoogleTest uses this to print readable values when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << "{" << s.family << ", " << s.command << ", " << s.data << "}";
}

class BuildingPopupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        BaseComponentTypes::Register();
        // Set before the scene is loaded, so countdowns run on manual time from their first frame.
        engine::Time::SetClock(clock);
        engine::Localization::Instance().LoadFromText(R"({"EN": {
            "GENERAL_BUILD": "Build", "GENERAL_UPGRADE": "Upgrade", "GENERAL_LEVEL": "Level",
            "HERO_BUILDING_REQUIREMENT": "{0} of level {1}",
            "BUILDERS_BUSY_DESCRIPTION": "The builders are busy with {0}."}})");
        // Amounts come from the owned map under the full stuff name, such as RESOURCES_WOOD. An
        // unknown name gives false with -1, which is different from owning zero.
        StuffHelper::SetOwnedAmountSource([this](const Stuff& stuff) {
            const auto found = owned.find(FullStuffName(stuff));
            return found == owned.end() ? std::pair<bool, std::int64_t>(false, -1)
                                        : std::pair<bool, std::int64_t>(true, found->second);
        });

        library = std::make_shared<engine::TemplateLibrary>("popup");
        popupsource::AddPopupBundle(*library);
        engine::SceneManager::RegisterScene("BuildingPopups", [](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("BuildingPopups");

        managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        sprites = managers->AddComponent<AnswerAllSprites>();
        // The library has to be filled and assigned before a popup is queued, because GetAsset
        // hands this pointer to its posted lambda.
        managers->AddComponent<LibraryPrefabs>()->library = library;
        managers->AddComponent<PopupManager>();
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                const auto envelope = engine::json::Read<ServerCommandView>(text);
                // Only family, command and data are kept; the payload stays a string, so tests
                // compare its exact text, such as [12,7].
                sent.push_back({static_cast<int>(envelope.commandFamily), envelope.command, envelope.data});
            },
            managers);
        Frame();
    }

    void TearDown() override {
        // Shut down first, while the clock and the texts are still in place for objects that are
        // being destroyed.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::Localization::Instance().Reset();
        // The source captures this fixture, so leaving it set would give the next test a dangling
        // pointer.
        StuffHelper::SetOwnedAmountSource({});
    }

    // The whole interval passes in a single frame: Frame(900) is one jump of fifteen minutes, not
    // many small steps. The default of zero runs a frame without moving time.
    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    // The template arrives, then the popup takes its view.
    void Settle() {
        Frame(0.016);
        Frame(0.016);
    }

    // Queues the view and lets the host show it; the popup script on show, or nullptr.
    template <class Script, class View>
    Script* Show(std::shared_ptr<View> view) {
        // The message type is spelled out as the base PopupView pointer, because a Broadcast
        // deduced from the concrete view would be a different Messenger type.
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        Settle();
        return OnShow<Script>();
    }
    template <class Script>
    Script* OnShow() const {
        // A null result means either that nothing is on show or that the script is of another
        // type; tests use it to prove that a popup has closed.
        PopupParent* host = PopupParent::Current();
        return host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
    }
    std::string LogText() const {
        std::string text;
        for (const auto& line : log.Lines()) {
            text += line.text + "\n";
        }
        return text;
    }
    // What was sent since the last call.
    std::vector<Sent> TakeSent() { return std::exchange(sent, {}); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    std::shared_ptr<engine::TemplateLibrary> library;
    // Raw pointers to objects the engine created; the fixture never deletes them, and they must
    // not be used after Shutdown.
    engine::SceneObject* managers = nullptr;
    AnswerAllSprites* sprites = nullptr;
    std::map<std::string, std::int64_t> owned;
    std::vector<Sent> sent;
};

// The value is the needed amount. The max matters only to code that reads the owned amount from
// the stuff itself, as the requirements group does: value 100 with max 50 is shown as 50/100.
inline StuffView Resource(const std::string& subType, std::int64_t value, std::int64_t max = 0) {
    StuffView stuff;
    stuff.stuffType = STUFF_TYPE::RESOURCES;
    stuff.subType = subType;
    stuff.value = value;
    stuff.max = max;
    stuff.url = "ab%files/%ui%1#" + subType;
    return stuff;
}

}  // namespace BuildingPopupsTest
