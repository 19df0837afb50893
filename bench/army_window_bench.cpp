// The army window on its real template, through the ARMY buffer and the real popup queue, headless with the
// offscreen renderer at 1280 x 720:
// - BM_ArmyWindowOpen/N: from the arrival of a GET_ARMY view with N unit rows (and N trainable rows) to the
//   end of the first frame that draws the window; N = 0 is the paired reference (the window without rows).
// - BM_ArmyWindowRefresh/same: an UPDATE_ARMY push with the same 50 unit ids and its frame; the rows are
//   reused (rowsCreated stays 0). BM_ArmyWindowRefresh/new, the paired reference, changes one id every time,
//   so all rows are built again.
#include "base/army/ArmyBuffer.hpp"
#include "base/army/ArmyComponentTypes.hpp"
#include "base/army/TrainingScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// One 64 x 64 sprite for every address, at once.
class OneSprite : public SpritesManager {
public:
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override {
        if (!sprite) {
            sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "unit"));
        }
        if (auto* r = receiver.Get()) {
            r->SetAsset(sprite, url);
        }
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite;
};

// The popup bundle's templates, at once (a cached bundle).
class Templates : public PrefabsManager {
public:
    std::shared_ptr<engine::TemplateLibrary> library;
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        const auto hash = url.find('#');
        const std::string name = hash == std::string::npos ? url : url.substr(hash + 1);
        auto& cached = cache[name];
        if (!cached && library->HasTemplate(name)) {
            cached = library->LoadTemplate(name);
        }
        if (auto* r = receiver.Get()) {
            r->SetAsset(cached, url);
        }
        return true;
    }
    std::map<std::string, std::shared_ptr<engine::Template>> cache;
};

std::string ArmyView(int rows, int firstId, const char* army = "0") {
    std::string units;
    std::string training;
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(firstId + i);
        units += (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"url":"u)" + id + R"(","quantity":)" +
                 std::to_string(10 + i) + R"(,"canRemove":true,"armyType":)" + army + "}";
        training +=
            (i ? "," : "") + std::string(R"({"id":)") + id + R"(,"url":"u)" + id + R"(","armyType":)" + army +
            R"(,"progressView":{"currentAmount":1,"maxAmount":5,"timeLeft":60000,"totalTime":90000,)" +
            R"("active":)" + (i == 0 ? "true" : "false") + "}}";
    }
    return std::string(R"({"type":20,"armyType":)") + army +
           R"(,"currentArmyBalance":50,"maxArmyBalance":100,"heroView":{"heroId":3,"url":"h","armyType":0},)" +
           R"("armyUnits":[)" + units + R"(],"trainingUnits":[)" + training + R"(],"totalTimeLeft":600000})";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Scene {
public:
    Scene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        ArmyComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        auto library = std::make_shared<engine::TemplateLibrary>("popup");
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            library->AddTemplate(entry.path().stem().string(), ReadFile(entry.path()));
        }
        engine::SceneManager::RegisterScene("ArmyBench", [](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();  // what is drawn
            engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("ArmyBench");
        auto* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        managers->AddComponent<OneSprite>();
        managers->AddComponent<Templates>()->library = library;
        managers->AddComponent<PopupManager>();
        Frame();
    }
    ~Scene() {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
    Army::TrainingScript* Window() const {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Army::TrainingScript*>(host->script.Get()) : nullptr;
    }
    // Frames until the window is on show, then the frame that surely draws it (the host may take its
    // template after a frame's drawing); the frame count.
    int FramesUntilShown() {
        int frames = 0;
        do {
            Frame();
            ++frames;
        } while (Window() == nullptr && frames < 10);
        Frame();
        return frames + 1;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    ArmyBuffer buffer;
};

void BM_ArmyWindowOpen(benchmark::State& state) {
    Scene scene;
    const std::string view = ArmyView(static_cast<int>(state.range(0)), 1);
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::GET_ARMY), view);
        frames = scene.FramesUntilShown();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (auto* window = scene.Window()) {
            window->ClosePopup();
        }
        scene.Frame();
        scene.Frame();
    }
    state.counters["frames"] = frames;
}

size_t CountRows(engine::SceneObject* content) {
    return content == nullptr ? 0 : content->children().size();
}

void BM_ArmyWindowRefresh(benchmark::State& state) {
    Scene scene;
    const bool sameIds = state.range(0) == 1;
    scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::GET_ARMY), ArmyView(50, 1));
    scene.FramesUntilShown();
    auto* window = scene.Window();
    if (window == nullptr) {
        state.SkipWithError("the army window did not open");
        return;
    }
    const std::string same = ArmyView(50, 1);
    const std::string moved[2] = {ArmyView(50, 2), ArmyView(50, 1)};
    std::set<engine::SceneObject*> first(window->currentArmyContent->children().begin(),
                                         window->currentArmyContent->children().end());
    size_t created = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.buffer.ExecuteCommand(static_cast<int>(ARMY_COMMAND::UPDATE_ARMY),
                                    sameIds ? same : moved[turn]);
        scene.Frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        turn = 1 - turn;
        for (auto* row : window->currentArmyContent->children()) {
            if (!first.contains(row)) {
                ++created;
                first.insert(row);
            }
        }
    }
    state.counters["rowsCreated"] = static_cast<double>(created);
    state.counters["rows"] = static_cast<double>(CountRows(window->currentArmyContent.Get()));
}

}  // namespace

BENCHMARK(BM_ArmyWindowOpen)->Arg(0)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmyWindowRefresh)
    ->ArgName("same")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
