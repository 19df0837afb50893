// Frame cost of particles: 5,000 live world particles and 500 in a UI canvas, simulated and drawn by the
// offscreen renderer at 1280 x 720, beside the same number of plain textured quads drawn straight into
// the renderer; and the same systems with no live particle beside an empty frame (they must cost
// nothing).
#include "bench/HeadlessBench.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "engine/world2d/ParticleSystemRenderer.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int WORLD_PARTICLES = 5000;
constexpr int UI_PARTICLES = 500;
constexpr float QUAD_PIXELS = 8.0f;

std::shared_ptr<engine::Texture> Dot() {
    auto texture = std::make_shared<engine::Texture>(8, 8, "dot");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            texture->SetPixel(x, y, {255, 220, 160, uint8_t(d < 16 ? 255 - d * 12 : 0)});
        }
    }
    return texture;
}

struct Scene {
    bench::HeadlessBench headless;
    engine::ParticleSystem* world = nullptr;
    engine::ParticleSystem* ui = nullptr;

    explicit Scene(bool withParticles) {
        engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        if (!withParticles) {
            return;
        }
        auto sprite = engine::Sprite::FromTexture(Dot());
        world =
            MakeSystem(engine::SceneObject::Create("World"), WORLD_PARTICLES, 20.0f, QUAD_PIXELS / 100.0f);
        world->gameObject()->AddComponent<engine::ParticleSystemRenderer>()->SetSprite(sprite);
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* holder = engine::SceneObject::Create("UiParticles", canvas);
        engine::ui::RectTransform::Of(holder);
        ui = MakeSystem(holder, UI_PARTICLES, 2000.0f, QUAD_PIXELS);
        holder->AddComponent<engine::ui::UIParticleRenderer>()->SetSprite(sprite);
        engine::Runtime::RunFrame();
    }
    // Long-lived slow particles spread over the screen (the shape's box), so the count stays put.
    static engine::ParticleSystem* MakeSystem(engine::SceneObject* o, int count, float spread, float size) {
        auto* s = o->AddComponent<engine::ParticleSystem>();
        s->SetRandomSeed(11);
        s->main().SetMaxParticles(count);
        s->main().SetStartLifetime({3000.0f, 3000.0f});
        s->main().SetStartSpeed({0.0f, spread * 0.01f});
        s->main().SetStartSize({size, size});
        s->emission().SetEnabled(false);
        s->shape().SetShapeType(engine::ParticleSystem::ShapeType::RECTANGLE);
        s->shape().SetBoxSize({spread * 0.3f, spread * 0.17f});
        s->shape().SetRandomDirectionAmount(1.0f);
        s->Emit(count);
        return s;
    }
    void Frame() { headless.Frame(); }
};

void BM_LiveParticles(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["live"] = double(scene.world->particleCount() + scene.ui->particleCount());
    state.counters["drawCalls"] = double(engine::Graphics::renderer()->stats().drawCalls);
}
BENCHMARK(BM_LiveParticles)->Unit(benchmark::kMillisecond);

// Reference: as many plain textured quads of the same size, drawn by a pass straight into the renderer.
void BM_PlainQuads(benchmark::State& state) {
    Scene scene(false);
    auto texture = Dot();
    std::vector<engine::Rect> quads;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0.0f, 1280.0f), y(0.0f, 720.0f);
    for (int i = 0; i < WORLD_PARTICLES + UI_PARTICLES; ++i) {
        quads.push_back({x(random), y(random), QUAD_PIXELS, QUAD_PIXELS});
    }
    // moving as the particles do, so the renderer cannot keep last frame's pixels
    int frame = 0;
    const int pass = engine::Graphics::AddPass(engine::Graphics::UI_PASS, [&](engine::Renderer& r) {
        const float shift = float(++frame % 64) * 0.25f;
        for (const auto& q : quads) {
            r.DrawQuad(texture.get(), {q.x + shift, q.y + shift, q.width, q.height}, {0, 0, 1, 1},
                       engine::Color::White());
        }
    });
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["drawCalls"] = double(engine::Graphics::renderer()->stats().drawCalls);
    engine::Graphics::RemovePass(pass);
}
BENCHMARK(BM_PlainQuads)->Unit(benchmark::kMillisecond);

// The same systems with every particle gone, beside a frame without them.
void BM_NoLiveParticles(benchmark::State& state) {
    Scene scene(true);
    scene.world->Clear();
    scene.ui->Clear();
    for (auto _ : state) {
        scene.Frame();
    }
    state.counters["live"] = double(scene.world->particleCount() + scene.ui->particleCount());
}
BENCHMARK(BM_NoLiveParticles)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        scene.Frame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
