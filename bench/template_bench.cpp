// Instantiating a template of 200 objects (a window with 20 rows of a label, an icon holder and 8 cells).
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

struct BenchLabel : engine::Component {
    std::string text;
    engine::Color color;
    int32_t size = 0;
    static void DescribeFields(engine::FieldList<BenchLabel>& f) {
        f.Field("text", &BenchLabel::text)
            .Field("color", &BenchLabel::color)
            .Field("size", &BenchLabel::size);
    }
};

struct BenchRow : engine::Component {
    engine::Ref<BenchLabel> label;
    engine::Ref<engine::SceneObject> icon;
    int32_t index = 0;
    static void DescribeFields(engine::FieldList<BenchRow>& f) {
        f.Field("label", &BenchRow::label).Field("icon", &BenchRow::icon).Field("index", &BenchRow::index);
    }
};

// 1 root + 20 rows x (row, label, icon, 7 cells) - 1 = 200 objects.
std::string WindowJson(bool ui) {
    const char* placement = ui ? R"("rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]})"
                               : R"("transform": {"position": [0, 40]})";
    std::string rows;
    for (int r = 0; r < 20; ++r) {
        std::string cells;
        for (int c = 0; c < (r == 19 ? 6 : 7); ++c) {
            cells += fmt::format(R"(,{{"name": "Cell{}", {}}})", c, placement);
        }
        rows += fmt::format(
            R"({}{{"name": "Row{}", {}, "components": [{{"type": "BenchRow", "label": "#Row{}/Label",
                "icon": "#Row{}/Icon", "index": {}}}], "children": [
                {{"name": "Label", {}, "components": [{{"type": "BenchLabel", "text": "Swordsman", "color": "#FFCC00",
                  "size": 24}}]}},
                {{"name": "Icon", {}}}{}]}})",
            r == 0 ? "" : ",", r, placement, r, r, r, placement, placement, cells);
    }
    return fmt::format(R"({{"name": "Window", {}, "children": [{}]}})", placement, rows);
}

void Instantiate(benchmark::State& state, bool ui) {
    engine::ComponentRegistry::Register<BenchLabel>("BenchLabel");
    engine::ComponentRegistry::Register<BenchRow>("BenchRow");
    engine::SceneManager::RegisterScene("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    auto library = std::make_shared<engine::TemplateLibrary>("bench");
    library->AddTemplate("Window", WindowJson(ui));
    auto t = library->LoadTemplate("Window");
    if (!t || t->nodes().size() != 200) {
        state.SkipWithError("the template does not have 200 objects");
        return;
    }
    std::vector<engine::SceneObject*> made;
    made.reserve(64);
    for (auto _ : state) {
        made.push_back(engine::TemplateLoader::Instantiate(*t));
        if (made.size() == 64) {
            state.PauseTiming();
            for (auto* object : made) {
                engine::Runtime::DestroyObjectNow(object);
            }
            made.clear();
            state.ResumeTiming();
        }
    }
    for (auto* object : made) {
        engine::Runtime::DestroyObjectNow(object);
    }
    engine::Runtime::Shutdown();
    state.counters["objects"] = 200;
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    Instantiate(state, false);
}
void BM_InstantiateUiTemplate200(benchmark::State& state) {
    Instantiate(state, true);
}

BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateUiTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
