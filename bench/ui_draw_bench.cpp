// Frame cost of a busy screen: 500 images and 200 labels on one canvas, drawn by the offscreen
// (software) renderer at 1280 x 720. Labels do not change between frames, so none may be re-rendered.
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

void BM_DrawCanvas(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Time::SetClock(clock);
    engine::Screen::SetSize(1280, 720);
    engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));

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
        auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
        image->SetSprite(sprite);
        image->SetColor({1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f});
    }
    std::vector<engine::ui::Label*> labels;
    for (int i = 0; i < 200; ++i) {
        auto* rt = Place(canvas, "Label", {float((i * 91) % 1120), float((i * 29) % 690), 160, 30});
        auto* label = rt->gameObject()->AddComponent<engine::ui::Label>();
        label->SetFontSize(18);
        label->SetText(i % 2 ? "Золото: " + std::to_string(i * 100) : "<b>Level</b> " + std::to_string(i));
        labels.push_back(label);
    }
    engine::Runtime::RunFrame();  // first frame renders every label once

    int rendersBefore = 0;
    for (auto* l : labels) {
        rendersBefore += l->renderCount();
    }
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
    int rendersAfter = 0;
    for (auto* l : labels) {
        rendersAfter += l->renderCount();
    }
    state.counters["labelRerenders"] = double(rendersAfter - rendersBefore);
    state.counters["drawCalls"] = double(engine::Graphics::renderer()->stats().drawCalls);

    engine::Runtime::Shutdown();
    engine::Graphics::SetRenderer(nullptr);
    engine::Time::SetClock(nullptr);
}

BENCHMARK(BM_DrawCanvas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
