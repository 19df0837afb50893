// The heroes list with 100 heroes, headless at 1280 x 720 on the offscreen renderer with the real popup
// queue and templates: the time from the view's arrival to the end of the first frame that draws the list,
// paired with the same window without heroes (the window's own cost) and with 100 bare row templates
// instantiated by hand (what the rows cost before the list fills them). A refresh of the same heroes is
// measured too; its rowsCreated counter must stay 0.
#include "PopupBenchScene.hpp"
#include "base/base/BaseComponentTypes.hpp"
#include "base/hero/HeroComponentTypes.hpp"
#include "base/hero/HeroesListPopupScript.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "engine/templates/TemplateLoader.hpp"

#include <benchmark/benchmark.h>

namespace {

struct Scene : benchscene::PopupBenchScene {
    Scene() {
        BaseComponentTypes::Register();
        HeroComponentTypes::Register();
    }
    static Hero::HeroesListPopupScript* OnShow() { return PopupBenchScene::OnShow<Hero::HeroesListPopupScript>(); }
    void ShowList(const std::shared_ptr<Hero::HeroesListPopupView>& view) {
        Show<Hero::HeroesListPopupScript>(view);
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
