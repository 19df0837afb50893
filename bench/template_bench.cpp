// Instantiating a template of 200 objects (a window with 20 rows of a label, an icon holder and 8 cells),
// against the reference of building the same objects and components in code. Every 64 windows are
// destroyed and a frame runs (untimed), as the frame loop would: the new components start and leave the
// runtime's queues instead of piling up.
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

// Carries references besides a plain number. In the template they are written as paths such as
// "#Row3/Label", while BuildWindow assigns the pointers directly.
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
    // Every object gets the same placement, either a rect or a plain transform. It is passed to
    // fmt::format as an argument, so its own braces need no doubling, unlike those in the format
    // strings below.
    const char* placement = ui ? R"("rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 40]})"
                               : R"("transform": {"position": [0, 40]})";
    std::string rows;
    for (int r = 0; r < 20; ++r) {
        std::string cells;
        // The last row has 6 cells instead of 7, which makes up for the root: 1 + 19 x 10 + 9 =
        // 200.
        for (int c = 0; c < (r == 19 ? 6 : 7); ++c) {
            // The leading comma is right even for the first cell, because the cells always follow
            // the Icon object in the row's children.
            cells += fmt::format(R"(,{{"name": "Cell{}", {}}})", c, placement);
        }
        // Label and Icon repeat in every row, so the reference paths start with the row's own name
        // to tell them apart.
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

// Both component types are registered under the names used as "type" in the JSON, before any
// template is loaded. Measure ends with Shutdown, so each benchmark run comes through here again
// first.
void SetUpScene() {
    engine::ComponentRegistry::Register<BenchLabel>("BenchLabel");
    engine::ComponentRegistry::Register<BenchRow>("BenchRow");
    engine::SceneManager::RegisterScene("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    engine::Runtime::RunFrame();
}

// Runs make() per iteration; every 64 the windows go and a frame runs, untimed.
template <class Make>
void Measure(benchmark::State& state, Make make) {
    std::vector<engine::SceneObject*> made;
    // Room for a full batch up front, so push_back does not reallocate inside the timed part;
    // clear() keeps that capacity.
    made.reserve(64);
    for (auto _ : state) {
        made.push_back(make());
        if (made.size() == 64) {
            state.PauseTiming();
            for (auto* object : made) {
                engine::Runtime::DestroyObjectNow(object);
            }
            made.clear();
            engine::Runtime::RunFrame();
            state.ResumeTiming();
        }
    }
    // Destroys the rest of an unfinished batch: after 100 iterations, 64 windows went in the loop
    // and 36 are left here.
    for (auto* object : made) {
        engine::Runtime::DestroyObjectNow(object);
    }
    engine::Runtime::RunFrame();
    engine::Runtime::Shutdown();
    state.counters["objects"] = 200;
}

void Instantiate(benchmark::State& state, bool ui) {
    SetUpScene();
    auto library = std::make_shared<engine::TemplateLibrary>("bench");
    library->AddTemplate("Window", WindowJson(ui));
    auto t = library->LoadTemplate("Window");
    // The "objects" counter is a fixed 200, so a template of another size must not be measured.
    if (!t || t->nodes().size() != 200) {
        state.SkipWithError("the template does not have 200 objects");
        return;
    }
    // The JSON is built and the template loaded before the loop, so an iteration times only the
    // instantiation. The lambda refers to the local t, which outlives the Measure call.
    Measure(state, [&] { return engine::TemplateLoader::Instantiate(*t); });
}

// The same window written out in code: objects, transforms, components and their fields.
engine::SceneObject* BuildWindow() {
    // All objects are created and their fields set between Begin and End; keep the two calls
    // paired if an early return is ever added.
    engine::Runtime::BeginActivationBatch();
    auto* window = engine::SceneObject::Create("Window");
    window->transform().localPosition = {0, 40, 0};
    for (int r = 0; r < 20; ++r) {
        auto* row = engine::SceneObject::Create(fmt::format("Row{}", r), window);
        row->transform().localPosition = {0, 40, 0};
        auto* label = engine::SceneObject::Create("Label", row);
        label->transform().localPosition = {0, 40, 0};
        auto* text = label->AddComponent<BenchLabel>();
        text->text = "Swordsman";
        // The same colour as the template's #FFCC00: FF is 1.0 and CC is 204 / 255 = 0.8.
        text->color = {1.0f, 0.8f, 0.0f, 1.0f};
        text->size = 24;
        auto* icon = engine::SceneObject::Create("Icon", row);
        icon->transform().localPosition = {0, 40, 0};
        // The same cell counts as in WindowJson; change both together, or the two benchmarks no
        // longer build equal windows.
        for (int c = 0; c < (r == 19 ? 6 : 7); ++c) {
            engine::SceneObject::Create(fmt::format("Cell{}", c), row)->transform().localPosition = {0, 40, 0};
        }
        // Added after the label and icon exist, since it takes pointers to both.
        auto* script = row->AddComponent<BenchRow>();
        script->label = text;
        script->icon = icon;
        script->index = r;
    }
    engine::Runtime::EndActivationBatch();
    return window;
}

// Builds plain transforms, so its direct counterpart is BM_InstantiateTemplate200 rather than the
// variant with rects.
void BM_BuildInCodeReference200(benchmark::State& state) {
    SetUpScene();
    Measure(state, BuildWindow);
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    Instantiate(state, false);
}
void BM_InstantiateUiTemplate200(benchmark::State& state) {
    Instantiate(state, true);
}

BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateUiTemplate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildInCodeReference200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
