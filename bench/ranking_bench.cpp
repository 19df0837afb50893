// The ranking window with 500 rows, headless at 1280 x 720 on the offscreen renderer with the real popup
// queue and templates: the time from the view's arrival to the end of the first frame that draws the placed
// list (the window shows only once the player's row is placed), paired with the same window holding as many
// rows as fit in sight, which is all a list that builds only the visible rows should cost. Counters: rows
// made and rows in sight.
#include "bench/PairedReference.hpp"
#include "bench/PopupBenchScene.hpp"
#include "core/bus/Messenger.hpp"
#include "framework/effects/EffectComponentTypes.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "progression/account/ProgressionComponentTypes.hpp"
#include "progression/rank/RankingPopupScript.hpp"

#include <benchmark/benchmark.h>

namespace {

// The ranking's components, registered before the scene reads the templates.
bool RegisterRankingTypes() {
    EffectComponentTypes::Register();
    ProgressionComponentTypes::Register();
    return true;
}

struct Scene {
    bool registered = RegisterRankingTypes();
    benchscene::PopupBenchScene popup;

    void Frame() { popup.Frame(); }
    void Close() { popup.Close(); }
    static Rank::RankingPopupScript* OnShow() {
        return benchscene::PopupBenchScene::OnShow<Rank::RankingPopupScript>();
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
    // the records are made once: what is timed is the window's work
    const auto full = RankingView(rows);
    std::shared_ptr<Rank::RankPopupView> few;
    const auto open = [&](const std::shared_ptr<Rank::RankPopupView>& view, bool count) {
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
    open(full, true);  // warms the template caches and counts the rows in sight
    few = RankingView(static_cast<int>(visible));
    PairedReference paired(state);
    for (auto _ : state) {
        if (!open(full, true)) {
            return;
        }
    }
    // the reference: the same window with only the rows that fit in sight
    paired.Against([&] { open(few, false); });
    state.counters["rowsCreated"] = created;
    state.counters["rowsVisible"] = visible;
}

}  // namespace

BENCHMARK(BM_RankingFirstFrame)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
