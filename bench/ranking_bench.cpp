// The ranking window with 500 rows, headless at 1280 x 720 on the offscreen renderer with the real popup
// queue and templates: the time from the view's arrival to the end of the first frame that draws the placed
// list (the window shows only once the player's row is placed), paired with the same window holding as many
// rows as fit in sight, which is all a list that builds only the visible rows should cost. Counters: rows
// made and rows in sight.
#include "bench/PairedReference.hpp"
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
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/effects/EffectComponentTypes.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "progression/account/ProgressionComponentTypes.hpp"
#include "progression/rank/RankingPopupScript.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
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
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "rank"));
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

    Scene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        EffectComponentTypes::Register();
        ProgressionComponentTypes::Register();
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            library->AddTemplate(entry.path().stem().string(), text.str());
        }
        engine::SceneManager::RegisterScene("Ranking", [](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("Ranking");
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
    static Rank::RankingPopupScript* OnShow() {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Rank::RankingPopupScript*>(host->script.Get()) : nullptr;
    }
    // Frames until the window is on show and opaque (its list placed), then the frame that draws it.
    bool ShowRanking(const std::shared_ptr<Rank::RankPopupView>& view) {
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        for (int i = 0; i < 20; ++i) {
            Frame();
            auto* window = OnShow();
            if (window != nullptr && window->canvasGroup && window->canvasGroup->alpha() >= 1) {
                Frame();
                return true;
            }
        }
        return false;
    }
    void Close() {
        PopupManager::Instance->DestroyPopup();
        Frame();
        Frame();
    }
};

// n rows, the player (id 0, the id the player block knows before any HUD data) in the middle.
std::shared_ptr<Rank::RankPopupView> RankingView(int rows) {
    auto view = std::make_shared<Rank::RankPopupView>();
    view->userRank = {"Silver", "silver"};
    for (int i = 0; i < rows; ++i) {
        Rank::RankUserView row;
        row.userId = i == rows / 2 ? 0 : 5000 + i;
        row.userName = "Player " + std::to_string(i + 1);
        row.avatarUrl = "avatar";
        row.place = i + 1;
        row.accountLevel = 30;
        row.stolenStuffAmount = 1000 * (rows - i);
        row.requieredRankUrl = "gold";
        row.reward.value = 100;
        row.reward.url = "gold";
        view->rankList.push_back(std::move(row));
    }
    view->seasonTimeLeft = 3600000;
    return view;
}

void BM_RankingFirstFrame(benchmark::State& state) {
    Scene scene;
    const auto rows = static_cast<int>(state.range(0));
    double created = 0;
    double visible = 0;
    const auto open = [&](int n, bool count) {
        auto view = RankingView(n);
        if (!scene.ShowRanking(view)) {
            state.SkipWithError("the ranking did not show");
            return false;
        }
        if (count) {
            created = scene.OnShow()->List()->holdersCreated();
            visible = scene.OnShow()->List()->visibleHolderCount();
        }
        scene.Close();
        return true;
    };
    open(rows, false);  // warm the template caches
    PairedReference paired(state);
    for (auto _ : state) {
        if (!open(rows, true)) {
            return;
        }
    }
    // the reference: the same window with only the rows that fit in sight
    const int inSight = static_cast<int>(visible);
    paired.Against([&] { open(inSight, false); });
    state.counters["rowsCreated"] = created;
    state.counters["rowsVisible"] = visible;
}

}  // namespace

BENCHMARK(BM_RankingFirstFrame)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
