// A recycling list of 100,000 rows of varying height (a background image and a label each) in a viewport of
// 400 x 700, scrolled a step per frame. Paired with a plain loop that positions the same number of row views
// by hand and shows the same rows in them: the difference is what the list's bookkeeping costs per frame.
// Counters: views made (the most rows in sight plus the held ones), and the views, scene objects and resident
// memory after scrolling through all rows once (flat: the same as after the first screen).
#include "bench/HeadlessBench.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include "bench/SceneCounters.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ui::RectTransform;

constexpr int kRows = 100000;
constexpr float kStep = 37.0f;  // units scrolled per frame

float RowHeight(int i) {
    return float(48 + (i * 7919) % 113);
}

std::string RowText(int i) {
    return "Row " + std::to_string(i);
}

using bench::CountObjects;
using bench::ResidentKiB;

RectTransform* MakeRowView(const std::string& name) {
    auto* root = RectTransform::Of(engine::SceneObject::Create(name));
    root->gameObject()->AddComponent<engine::ui::Image>()->SetColor({0.2f, 0.3f, 0.4f, 1});
    auto* text = RectTransform::Of(engine::SceneObject::Create("Text", root->gameObject()));
    text->SetAnchors({0, 0}, {1, 1});
    text->SetSizeDelta({-20, -10});
    text->gameObject()->AddComponent<engine::ui::Label>()->SetFontSize(18);
    return root;
}

void ShowRow(RectTransform* root, int index) {
    root->gameObject()->children()[0]->GetComponent<engine::ui::Label>()->SetText(RowText(index));
}

class Adapter : public engine::ui::RecyclingListAdapter {
public:
    float ItemHeight(int index) override { return RowHeight(index); }
    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int index) override {
        return std::make_unique<engine::ui::RecyclingListHolder>(MakeRowView("Row" + std::to_string(index)));
    }
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override {
        ShowRow(holder.root(), holder.itemIndex());
    }
};

struct Scene : bench::HeadlessBench {
    engine::SceneObject* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;

    Scene() : HeadlessBench(std::make_unique<engine::NullRenderer>(1280, 720)) {
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        viewport = RectTransform::Of(engine::SceneObject::Create("Viewport", canvas));
        viewport->SetAnchors({0, 0}, {0, 0});
        viewport->SetPivot({0, 0});
        viewport->SetSizeDelta({400, 700});
        viewport->SetAnchoredPosition({100, 10});
        content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
    }
};

void BM_RecyclingListScroll(benchmark::State& state) {
    Scene scene;
    auto* scroll = scene.viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(scene.content);
    auto* list = scene.viewport->gameObject()->AddComponent<engine::ui::RecyclingList>();
    engine::ui::RecyclingListParams params;
    params.scrollRect = scroll;
    params.spacing = 4;
    list->Initialize(params, std::make_shared<Adapter>());
    list->SetItemCount(kRows);
    scene.Frame();
    const float end = list->contentHeight() - 700;
    auto scrollBy = [&](float& y, float step) {
        y += step;
        if (y > end) {
            y = 0;
        }
        scene.content->SetAnchoredPosition({0, y});
        scene.Frame();
    };
    // One pass through every row before timing: what it leaves behind is what the counters show.
    const long residentFirst = ResidentKiB();
    const int objectsFirst = CountObjects(scene.content->gameObject());
    int mostInSight = 0;
    float y = 0;
    // A step just short of the viewport: every row comes into sight once.
    for (float walked = 0; walked < end; walked += 650) {
        scrollBy(y, 650);
        mostInSight = std::max(mostInSight, list->visibleHolderCount());
    }
    const int objectsAfter = CountObjects(scene.content->gameObject());
    y = 0;
    for (auto _ : state) {
        scrollBy(y, kStep);
    }
    state.counters["rowsCreated"] = double(list->holdersCreated());
    state.counters["mostInSight"] = double(mostInSight);
    state.counters["held"] = double(list->heldHolders());
    state.counters["objectsFirstScreen"] = double(objectsFirst);
    state.counters["objectsAfterAll"] = double(objectsAfter);
    state.counters["residentGrowthKiB"] = double(ResidentKiB() - residentFirst);
}

// The reference: as many row views as the list ever had in sight, positioned by hand each frame.
void BM_PlainRowLoop(benchmark::State& state) {
    Scene scene;
    std::vector<float> tops(kRows + 1, 0);
    for (int i = 0; i < kRows; ++i) {
        tops[size_t(i) + 1] = tops[size_t(i)] + RowHeight(i) + 4;
    }
    scene.content->SetSizeDelta({0, tops.back()});
    const int views = int(state.range(0));
    std::vector<RectTransform*> rows;
    std::vector<int> shown(size_t(views), -1);
    for (int k = 0; k < views; ++k) {
        auto* row = MakeRowView("Row");
        row->gameObject()->SetParent(scene.content->gameObject());
        row->SetAnchors({0, 1}, {0, 1});
        row->SetPivot({0, 1});
        rows.push_back(row);
    }
    const float end = tops.back() - 700;
    float y = 0;
    int first = 0;
    for (auto _ : state) {
        y += kStep;
        if (y > end) {
            y = 0;
            first = 0;
        }
        scene.content->SetAnchoredPosition({0, y});
        while (tops[size_t(first) + 1] <= y) {
            ++first;
        }
        for (int k = 0; k < views && first + k < kRows; ++k) {
            const int index = first + k;
            RectTransform* row = rows[size_t(index % views)];
            if (shown[size_t(index % views)] != index) {
                shown[size_t(index % views)] = index;
                row->SetSizeDelta({400, RowHeight(index)});
                row->SetAnchoredPosition({0, -tops[size_t(index)]});
                ShowRow(row, index);
            }
        }
        scene.Frame();
    }
}

BENCHMARK(BM_RecyclingListScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRowLoop)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
