// Cost of finding the collider under one tap among 1,000 map colliders, against a plain loop of
// point-in-rectangle tests over the same rectangles.
#include <benchmark/benchmark.h>

#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/Physics2D.hpp"

#include <vector>

namespace {

constexpr int kColliders = 1000;

// A 40 x 25 grid of 60 x 60 boxes, 80 units apart, under a 1,280 x 720 view of the whole grid.
engine::Rect Cell(int i) {
    return {float(i % 40) * 80.0f - 1600.0f, float(i / 40) * 80.0f - 1000.0f, 60.0f, 60.0f};
}

// A tap on the screen point over collider i.
engine::Vec2 TapOn(const engine::Camera& camera, int i) {
    const engine::Rect r = Cell(i);
    return camera.WorldToScreenPoint({r.x + 30.0f, r.y + 30.0f, 0}).xy();
}

void BM_ColliderHitTest(benchmark::State& state) {
    engine::Screen::SetSize(1280, 720);
    auto* cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1100);
    for (int i = 0; i < kColliders; ++i) {
        auto* o = engine::SceneObject::Create("C");
        const engine::Rect r = Cell(i);
        o->transform().localPosition = {r.x + 30.0f, r.y + 30.0f, 0};
        o->AddComponent<engine::BoxCollider2D>()->SetSize({60, 60});
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics2D::HitScreenPoint(TapOn(*camera, i)));
        i = (i + 337) % kColliders;
    }
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_ColliderHitTest);

void BM_ReferencePointInRectLoop(benchmark::State& state) {
    std::vector<engine::Rect> rects;
    for (int i = 0; i < kColliders; ++i) {
        rects.push_back(Cell(i));
    }
    int i = 0;
    for (auto _ : state) {
        const engine::Rect target = Cell(i);
        const engine::Vec2 p{target.x + 30.0f, target.y + 30.0f};
        const engine::Rect* hit = nullptr;
        for (const auto& r : rects) {
            if (r.Contains(p)) {
                hit = &r;
            }
        }
        benchmark::DoNotOptimize(hit);
        i = (i + 337) % kColliders;
    }
}
BENCHMARK(BM_ReferencePointInRectLoop);

}  // namespace

BENCHMARK_MAIN();
