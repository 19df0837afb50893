// Frame cost of a busy screen: 500 images and 200 labels on one canvas, drawn by the offscreen
// (software) renderer at 1280 x 720. Labels do not change between frames, so none may be re-rendered.
// BM_DrawCanvas changes the clear colour each frame, so every frame is drawn whole; BM_DrawCanvasOneMoved
// moves one image a pixel (drawn again where it was and is); BM_DrawCanvasUnchanged changes nothing (the
// renderer repeats its last frame); BM_PlainBlendReference blends the same rectangles, premultiplied and
// already at their drawn size, by a plain loop: the figure to hold the whole frame against.
#include "bench/HeadlessBench.hpp"
#include "bench/PlainBlend.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

engine::ui::RectTransform* Place(engine::SceneObject* parent, const std::string& name, engine::Rect r) {
    auto* rt = engine::ui::RectTransform::Of(engine::SceneObject::Create(name, parent));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
}

struct Canvas {
    std::vector<engine::ui::Label*> labels;
    engine::ui::RectTransform* moving = nullptr;
};

Canvas MakeCanvas() {
    Canvas made;

    auto texture = std::make_shared<engine::Texture>(64, 64, "icon");
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            texture->SetPixel(x, y, {uint8_t(x * 4), uint8_t(y * 4), 128, uint8_t((x + y) % 2 ? 255 : 200)});
        }
    }
    auto sprite = engine::Sprite::FromTexture(texture);
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    for (int i = 0; i < 500; ++i) {
        auto* rt = Place(canvas, "Image", {float((i * 37) % 1216), float((i * 53) % 656), 48, 48});
        made.moving = rt;
        auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
        image->SetSprite(sprite);
        image->SetColor({1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f});
    }
    for (int i = 0; i < 200; ++i) {
        auto* rt = Place(canvas, "Label", {float((i * 91) % 1120), float((i * 29) % 690), 160, 30});
        auto* label = rt->gameObject()->AddComponent<engine::ui::Label>();
        label->SetFontSize(18);
        label->SetText(i % 2 ? "Золото: " + std::to_string(i * 100) : "<b>Level</b> " + std::to_string(i));
        made.labels.push_back(label);
    }
    engine::Runtime::RunFrame();  // first frame renders every label once
    return made;
}

enum class Change { CLEAR_COLOUR, ONE_IMAGE, NOTHING };

void Frames(benchmark::State& state, Change change) {
    bench::HeadlessBench headless;
    const Canvas canvas = MakeCanvas();
    const auto& labels = canvas.labels;
    const engine::Vec2 at = canvas.moving->anchoredPosition();
    auto* renderer = static_cast<engine::OffscreenRenderer*>(engine::Graphics::renderer());
    const uint64_t drawnBefore = renderer->rasterizedFrames();
    int rendersBefore = 0;
    for (auto* l : labels) {
        rendersBefore += l->renderCount();
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (change == Change::ONE_IMAGE) {
            canvas.moving->SetAnchoredPosition({at.x + float(frame % 2), at.y});
        } else if (change == Change::CLEAR_COLOUR) {
            engine::Graphics::SetClearColor({0, 0, frame % 2 ? 0.1f : 0.0f, 1});
        }
        headless.Frame();
    }
    int rendersAfter = 0;
    for (auto* l : labels) {
        rendersAfter += l->renderCount();
    }
    state.counters["labelRerenders"] = double(rendersAfter - rendersBefore);
    state.counters["drawCalls"] = double(renderer->stats().drawCalls);
    state.counters["drawnFrames"] = double(renderer->rasterizedFrames() - drawnBefore);
    state.counters["partlyDrawnFrames"] = double(renderer->partlyRedrawnFrames());
    engine::Graphics::SetClearColor({0, 0, 0, 1});
}

void BM_DrawCanvas(benchmark::State& state) {
    Frames(state, Change::CLEAR_COLOUR);
}

void BM_DrawCanvasOneMoved(benchmark::State& state) {
    Frames(state, Change::ONE_IMAGE);
}

void BM_DrawCanvasUnchanged(benchmark::State& state) {
    Frames(state, Change::NOTHING);
}

void BM_PlainBlendReference(benchmark::State& state) {
    bench::HeadlessBench headless;
    MakeCanvas();
    bench::PlainBlend::Measure(state);
}

BENCHMARK(BM_DrawCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCanvasOneMoved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCanvasUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBlendReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
