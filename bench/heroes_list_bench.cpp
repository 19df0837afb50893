// The heroes list with 100 heroes, headless at 1280 x 720 on the offscreen renderer with the real popup
// queue and templates: the time from the view's arrival to the end of the first frame that draws the list,
// paired with the same window without heroes (the window's own cost) and with 100 bare row templates
// instantiated by hand (what the rows cost before the list fills them). A refresh of the same heroes is
// measured too; its rowsCreated counter must stay 0.
#include "base/base/BaseComponentTypes.hpp"
#include "base/hero/HeroComponentTypes.hpp"
#include "base/hero/HeroesListPopupScript.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Every address is one cached sprite, given at once.
class CachedSprites : public SpritesManager {
public:
    bool GetAsset(const std::string&, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override {
        if (auto* r = receiver.Get()) {
            r->SetAsset(sprite, "");
        }
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "hero"));
};

// Templates of the popup bundle by the name after "#", at once, as a loaded bundle gives them.
class LoadedPrefabs : public PrefabsManager {
public:
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        const auto name = url.substr(url.find('#') + 1);
        if (auto* r = receiver.Get()) {
            r->SetAsset(library->HasTemplate(name) ? library->LoadTemplate(name) : nullptr, url);
        }
        return true;
    }
    std::shared_ptr<engine::TemplateLibrary> library;
};

struct Scene {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SceneObject* popups = nullptr;

    Scene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        BaseComponentTypes::Register();
        HeroComponentTypes::Register();
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            library->AddTemplate(entry.path().stem().string(), text.str());
        }
        engine::SceneManager::RegisterScene("Heroes", [this](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            popups = engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("Heroes");
        auto* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        managers->AddComponent<CachedSprites>();
        managers->AddComponent<LoadedPrefabs>()->library = library;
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
    static Hero::HeroesListPopupScript* OnShow() {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Hero::HeroesListPopupScript*>(host->script.Get()) : nullptr;
    }
    // Frames until the list is on show, then the frame that surely draws it (the host may take its
    // template after that frame's drawing).
    void ShowList(const std::shared_ptr<Hero::HeroesListPopupView>& view) {
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        for (int i = 0; i < 10 && OnShow() == nullptr; ++i) {
            Frame();
        }
        Frame();
    }
    void Close() {
        PopupManager::Instance->DestroyPopup();
        Frame();
        Frame();
    }
};

std::shared_ptr<Hero::HeroesListPopupView> ListView(int heroes) {
    auto view = std::make_shared<Hero::HeroesListPopupView>();
    for (int i = 0; i < heroes; ++i) {
        HeroView hero;
        hero.heroId = i + 1;
        hero.level = 1 + i % 20;
        hero.name = "Hero " + std::to_string(i + 1);
        hero.url = "ab%files/%heroes%1#hero";
        hero.backgroundUrl = "ab%files/%heroes%1#back";
        hero.stats = {{"120", "", "Attack", "ab%files/%ui%1#attack"},
                      {"80", "", "Defence", "ab%files/%ui%1#defence"},
                      {"2.5%", "", "Critical", "ab%files/%ui%1#crit"}};
        view->heroes.push_back(std::move(hero));
    }
    view->maxHeroesAmount = heroes;
    return view;
}

void BM_HeroesListFirstFrame(benchmark::State& state) {
    Scene scene;
    const auto heroes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = ListView(heroes);
        state.ResumeTiming();
        scene.ShowList(view);
        state.PauseTiming();
        if (Scene::OnShow() == nullptr) {
            state.SkipWithError("the list did not show");
            break;
        }
        scene.Close();
        state.ResumeTiming();
    }
}

// Reference: the same number of bare rows made from the row template, then one frame.
void BM_HeroRowTemplatesByHand(benchmark::State& state) {
    Scene scene;
    auto row = scene.library->LoadTemplate("HeroesListItem");
    auto* parent = engine::SceneObject::Create("Rows", scene.popups);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine::TemplateLoader::Instantiate(*row, parent);
        }
        scene.Frame();
        state.PauseTiming();
        for (auto* child : parent->children()) {
            engine::Object::Destroy(child);
        }
        scene.Frame();
        state.ResumeTiming();
    }
}

void BM_HeroesListRefreshSameHeroes(benchmark::State& state) {
    Scene scene;
    scene.ShowList(ListView(static_cast<int>(state.range(0))));
    auto* list = Scene::OnShow();
    if (list == nullptr) {
        state.SkipWithError("the list did not show");
        return;
    }
    const auto rows = list->rows();
    double created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = ListView(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        scene.ShowList(view);
        state.PauseTiming();
        for (size_t i = 0; i < rows.size(); ++i) {
            created += (i >= list->rows().size() || list->rows()[i].Get() != rows[i].Get()) ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["rowsCreated"] = created;
}

}  // namespace

BENCHMARK(BM_HeroesListFirstFrame)->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroRowTemplatesByHand)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroesListRefreshSameHeroes)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
