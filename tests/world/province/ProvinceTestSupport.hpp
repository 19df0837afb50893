/*
 * Sets up a province scene in a private temporary folder and lets a test play the server: it
 * broadcasts records on the messenger, runs frames on a hand-driven clock, then looks at the
 * scene's children, the sent commands or the cache file. SetUp prepares the clock, data path,
 * component types and sprite source, but the scene itself waits for Build, so a test can first
 * choose sprite sizes or write a cache file. The free functions make the small records that the
 * broadcasts carry. Helpers that go through the controller need Build to have run.
 */
#pragma once
// What the province suites share: a sprite source that answers by asset name with plain sprites of a
// given size (now, or when told), and the smallest province scene: the controller over its map
// rectangles, with the object, layer and shield templates of the startup bundle.
#include "core/bus/Messenger.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"
#include "world/province/ProvinceComponentTypes.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace provincetest {

namespace fs = std::filesystem;

// Sprites by the address's text after "#": the size it was given, pixels per unit 1.
class FakeAtlases : public SpriteAtlasManager {
public:
    std::map<std::string, engine::Vec2> sizes;
    bool answerAtOnce = true;
    std::vector<std::pair<std::string, ReceiverRef<Receiver>>> pending;
    // Addresses in the order they were requested, repeats included, whether answered or still
    // waiting.
    std::vector<std::string> asked;

    bool GetAssetsFromAtlas(const std::string& url, ReceiverRef<Receiver> receiver) override {
        asked.push_back(url);
        // An answer given here reaches SetAssets before this call returns; otherwise the requester
        // waits until the test calls AnswerNext.
        if (answerAtOnce) {
            Answer(url, receiver);
        } else {
            pending.emplace_back(url, std::move(receiver));
        }
        return true;
    }
    // Answers the oldest request still waiting.
    void AnswerNext() {
        // Needs at least one waiting request. The entry leaves the list before the answer goes
        // out, so a receiver that asks for more sprites from SetAssets can append to the list
        // without disturbing this one.
        auto [url, receiver] = std::move(pending.front());
        pending.erase(pending.begin());
        Answer(url, receiver);
    }

private:
    void Answer(const std::string& url, const ReceiverRef<Receiver>& receiver) {
        Sprites sprites;
        // "ab%p%atlas%2#trees" gives "trees". Without a "#", find returns npos, adding 1 wraps to
        // 0, and the whole address is the name.
        const auto name = url.substr(url.find('#') + 1);
        // A name with no size still gets an answer, with an empty sprite list, so a test can play
        // a missing sprite by leaving it out of the map.
        if (const auto found = sizes.find(name); found != sizes.end()) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->texture = std::make_shared<engine::Texture>(int(found->second.x), int(found->second.y));
            sprite->rect = {0, 0, found->second.x, found->second.y};
            sprite->pixelsPerUnit = 1.0f;
            sprites.push_back(sprite);
        }
        // A receiver that no longer exists by the time of a late answer is skipped.
        if (auto* r = receiver.Get()) {
            r->SetAssets(std::move(sprites), url);
        }
    }
};

inline ProvinceObjectView Object(std::int64_t id, PROVINCE_OBJECT_TYPE type, Point position,
                                 std::vector<std::string> layers = {}) {
    ProvinceObjectView view;
    view.id = id;
    view.type = type;
    view.position = position;
    view.name = "object " + std::to_string(id);
    // Without layers animationView stays absent, which differs from a view holding an empty list.
    if (!layers.empty()) {
        view.animationView.emplace();
        for (auto& url : layers) {
            view.animationView->animations.push_back({std::move(url), false, std::nullopt});
        }
    }
    return view;
}

// Command family and command number, in the form Asked looks up among the sent commands.
inline constexpr std::pair<int, int> GET_PROVINCE{7, 7000};
inline constexpr std::pair<int, int> GET_ENVIRONMENT{7, 7001};
inline constexpr std::pair<int, int> SANDBOX{7, 7010};
inline constexpr std::pair<int, int> PRELOAD{7, 7012};
inline constexpr std::pair<int, int> MOVING{7, 7006};

// The object list and the user's castle point are left for the test to fill in.
inline ProvinceView Province(std::int64_t id, std::int32_t pixelsPerPoint = 150, Point size = {20, 20}) {
    ProvinceView view;
    view.provinceId = id;
    view.pixelsPerPoint = pixelsPerPoint;
    view.provinceSize = size;
    return view;
}

inline ProvinceEnvironmentView Decoration(std::int64_t provinceId, int count) {
    ProvinceEnvironmentView view;
    view.provinceId = provinceId;
    for (int i = 0; i < count; ++i) {
        // The objects share id -1 and differ by position alone: a count of 3 puts them at x 100,
        // 110 and 120, with y 100.
        view.environmentObjects.push_back(Object(-1, PROVINCE_OBJECT_TYPE::ENVIRONMENT, {100 + 10 * i, 100}));
    }
    return view;
}

class ProvinceSceneFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(clock);
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names contain "/", which would turn the folder name into nested
        // folders.
        std::replace(test.begin(), test.end(), '/', '_');
        // The process id and test name keep suites running side by side out of each other's files;
        // the removal below clears what an earlier run with the same id may have left.
        dir = fs::temp_directory_path() / ("province-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::PersistentData::SetDataPath(dir.string());
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        SpriteComponentTypes::Register();
        ProvinceComponentTypes::Register();
        Messenger<>::AddListener(POPUP_EVENT::SCENE_LOADED, [this] { ++loaded; }, listeners);
        atlases = listeners->AddComponent<provincetest::FakeAtlases>();
    }
    void TearDown() override {
        // The runtime goes down first, while the clock and the data folder it was given are still
        // in place.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::PersistentData::SetDataPath("");
        fs::remove_all(dir);
    }

    void Build() {
        // the map is a world-space canvas, as in the scene
        auto* root = engine::SceneObject::Create("Province");
        root->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WORLD_SPACE);
        auto* background = engine::SceneObject::Create("Background", root);
        auto* container = engine::SceneObject::Create("Container", background);
        auto* animContainer = engine::SceneObject::Create("AnimContainer", background);
        // The controller's references and templates are filled in before the batch ends, so that
        // it does not become active with them unset.
        engine::Runtime::BeginActivationBatch();
        controller = background->AddComponent<ProvinceSceneScript>();
        controller->parentRT = engine::ui::RectTransform::Of(background);
        controller->container = engine::ui::RectTransform::Of(container);
        controller->animContainer = engine::ui::RectTransform::Of(animContainer);
        // A pivot of (0, 0) places the containers' origin at a corner instead of the middle, so
        // child positions count from there.
        for (auto* rect : {controller->container.Get(), controller->animContainer.Get()}) {
            rect->SetPivot({0, 0});
        }
        controller->objPrefab = Template("ProvinceObject");
        controller->objAnimPrefab = Template("ProvinceObjectLayer");
        // the bundle's dome names a sprite of its bundle: the same object without it
        controller->worldShieldPrefab =
            engine::Template::Parse("ProvinceShield", R"({"name": "Shield", "rect": {"sizeDelta": [160, 160]}})");
        engine::Runtime::EndActivationBatch();
        Frame();
    }
    static std::shared_ptr<engine::Template> Template(const std::string& name) {
        return engine::Template::Parse(name, basetest::ReadTemplate(name));
    }
    void Frame() { basetest::RunSeconds(*clock, 1.0 / 60.0); }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }
    void Receive(const ProvinceView& view) {
        // Listeners get a copy, so the test can go on changing its own record and send it again.
        Messenger<std::shared_ptr<ProvinceView>>::Broadcast(WORLD_COMMAND::GET_PROVINCE,
                                                            std::make_shared<ProvinceView>(view));
    }
    void Receive(const ProvinceEnvironmentView& view) {
        Messenger<std::shared_ptr<ProvinceEnvironmentView>>::Broadcast(
            WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT, std::make_shared<ProvinceEnvironmentView>(view));
    }
    void Preload(std::vector<std::string> urls) {
        Messenger<std::shared_ptr<std::vector<std::string>>>::Broadcast(
            WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO, std::make_shared<std::vector<std::string>>(std::move(urls)));
    }
    void Protect(std::int64_t id, bool enabled) {
        Messenger<std::shared_ptr<ProvinceObjectProtectionView>>::Broadcast(
            WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE,
            std::make_shared<ProvinceObjectProtectionView>(ProvinceObjectProtectionView{id, enabled}));
    }
    void Remove(std::int64_t id) {
        Messenger<std::shared_ptr<ProvinceObjectView>>::Broadcast(
            WORLD_COMMAND::REMOVE_MAP_OBJECT,
            std::make_shared<ProvinceObjectView>(Object(id, PROVINCE_OBJECT_TYPE::CASTLE, {})));
    }
    bool Asked(std::pair<int, int> command) const {
        // Kept in a local so that both iterators belong to one container. A match may come from
        // any earlier moment the list still holds.
        const auto ids = sent.Ids();
        return std::find(ids.begin(), ids.end(), command) != ids.end();
    }
    // Counts direct children of the container; what sits under animContainer is not included.
    size_t DrawnObjects() const { return controller->container->gameObject()->childCount(); }
    fs::path CacheFile() const { return dir / "ProvinceData.json"; }
    std::string CacheText() const {
        // A missing file reads as empty text, so use CacheFile to tell the two apart.
        std::ifstream file(CacheFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns; earlier content is replaced.
    void WriteCache(const std::string& text) const { std::ofstream(CacheFile()) << text; }
    // Domes on the object once the frame's destroys are done.
    int Shields(ProvinceObjectScript* object) {
        Frame();
        int count = 0;
        for (auto* child : object->gameObject()->children()) {
            // "Shield" is the object name inside the template text in Build, not the template's
            // own name "ProvinceShield"; the two places must change together.
            count += child->name() == "Shield" ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    engine::SceneObject* listeners = engine::SceneObject::Create("Listeners");
    // Takes the listeners object, so it has to stay declared after it: members are initialised in
    // order of declaration.
    basetest::SentCommands sent{listeners};
    provincetest::FakeAtlases* atlases = nullptr;
    // Null until Build has run.
    ProvinceSceneScript* controller = nullptr;
    fs::path dir;
    int loaded = 0;
};

}  // namespace provincetest
