// Frame cost of the base scene with 60 building cells in mixed states (idle decorations, mining sites,
// construction sites counting down, wall and warehouse animations), headless: the frame loop and the
// offscreen (software) renderer at 1280 x 720. The argument is the number of frames run before measuring;
// the time per frame must not grow with it, nor may objects or tasks pile up (the growth counters). The
// template set is the client's own registration, so every state template loads. Paired in the same run
// with the headless frame (drawn only on demand) and with the plain blend of the same rectangles.
#include "app/ClientApp.hpp"
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "base/base/BuildingCommand.hpp"
#include "bench/HeadlessBench.hpp"
#include "bench/StartupBundle.hpp"
#include "bench/PlainBlend.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int CELLS = 60;

size_t CountObjects(const engine::SceneObject* object) {
    size_t count = 1;
    for (const auto* child : object->children()) {
        count += CountObjects(child);
    }
    return count;
}

BuildingCellView CellView(int id) {
    static const CELL_STATE states[] = {CELL_STATE::IDLE, CELL_STATE::MINING,    CELL_STATE::UPGRADE,
                                        CELL_STATE::WALL, CELL_STATE::WAREHOUSE, CELL_STATE::EMPTY};
    BuildingCellView view;
    view.cellId = id;
    view.buildId = id;
    view.level = 1 + id % 5;
    view.name = "Building " + std::to_string(id);
    BuildingStateView state;
    state.cellId = id;
    state.currentState = states[id % 6];
    if (state.currentState == CELL_STATE::MINING) {
        state.stateJson = R"({"type": )" + std::to_string(id % 2) + R"(, "canCollect": true, "full": false})";
    } else if (state.currentState == CELL_STATE::UPGRADE) {
        // long enough never to end while measuring
        state.timeLeft = 3'600'000;
        state.fullTime = 7'200'000;
        state.stateJson = R"({"buildingId": 3, "nextUrl": "", "isWallAnimation": false})";
    }
    view.state = state;
    return view;
}

// The base with its cells in their states, warmed by `warmFrames` frames.
engine::SceneObject* SetUpBase(bench::HeadlessBench& headless, int64_t warmFrames) {
    ClientApp::RegisterComponentTypes();

    auto texture = std::make_shared<engine::Texture>(96, 96, "building");
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            texture->SetPixel(x, y,
                              {uint8_t(120 + x), uint8_t(80 + y), 60, uint8_t(x > 8 && x < 88 ? 255 : 0)});
        }
    }
    auto sprite = engine::Sprite::FromTexture(texture);

    // the process-wide queues and countdowns, as the client keeps them
    engine::SceneObject::Create("Managers")->AddComponent<QueueCoroutineManager>();
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* map = engine::SceneObject::Create("Map", canvas);
    engine::ui::RectTransform::Of(map);
    auto* cellsParent = engine::SceneObject::Create("BuildingCells", map);
    engine::ui::RectTransform::Of(cellsParent);
    for (int i = 0; i < CELLS; ++i) {
        auto* object = engine::SceneObject::Create("Cell" + std::to_string(i), cellsParent);
        auto* rect = engine::ui::RectTransform::Of(object);
        rect->SetSizeDelta({96, 96});
        rect->SetAnchoredPosition({float((i % 10) * 110 - 500), float((i / 10) * 100 - 250)});
        object->AddComponent<engine::ui::Image>()->SetSprite(sprite);
        auto* picture = object->AddComponent<ComponentSpriteScript>();
        object->AddComponent<SingleActionButton>();
        object->AddComponent<Base::BaseBuildingCellScript>()->imageComponent = picture;
    }
    auto* ambient = engine::SceneObject::Create("Ambient", map);
    engine::Runtime::BeginActivationBatch();
    auto* controller = map->AddComponent<Base::BaseScript>();
    controller->buildingCellsParent = cellsParent;
    controller->animationsInspector = {
        {CELL_STATE::IDLE, {bench::StartupTemplate("BaseIdle")}},
        {CELL_STATE::UPGRADE, {bench::StartupTemplate("BaseUpgrade")}},
        {CELL_STATE::MINING,
         {bench::StartupTemplate("BaseMiningOre"), bench::StartupTemplate("BaseMiningWood")}}};
    auto* animations = map->AddComponent<BaseSpriteAnimationsController>();
    for (auto type :
         {BASE_ANIM_TYPE::CHICKEN, BASE_ANIM_TYPE::WALL_UNITS_FRONT, BASE_ANIM_TYPE::WALL_UNITS_BACK}) {
        auto* parent = engine::SceneObject::Create("Anim", ambient);
        engine::ui::RectTransform::Of(parent);
        for (int k = 0; k < 4; ++k) {
            auto* dot = engine::SceneObject::Create("Sprite", parent);
            engine::ui::RectTransform::Of(dot)->SetSizeDelta({10, 10});
            dot->AddComponent<engine::ui::Image>();
        }
        parent->SetActive(false);
        animations->animSprites.push_back({type, parent, ""});
    }
    engine::Runtime::EndActivationBatch();
    engine::Runtime::RunFrame();

    auto view = std::make_shared<BaseView>();
    for (int i = 0; i < CELLS; ++i) {
        view->cellViews.push_back(CellView(i));
    }
    Messenger<std::shared_ptr<BaseView>>::Broadcast(BUILDING_COMMAND::BASE, view);
    for (int64_t i = 0; i < warmFrames + 90; ++i) {  // the ready report after a second, then warm
        headless.Frame();
    }
    return canvas;
}

// Every frame drawn, as in a window.
void BM_BaseSceneFrame(benchmark::State& state) {
    bench::HeadlessBench headless;
    auto* canvas = SetUpBase(headless, state.range(0));
    auto* renderer = static_cast<engine::OffscreenRenderer*>(engine::Graphics::renderer());
    const uint64_t drawnBefore = renderer->rasterizedFrames();
    const uint64_t partlyBefore = renderer->partlyRedrawnFrames();
    const size_t objectsBefore = CountObjects(canvas);
    const size_t tasksBefore = engine::Tasks::RunningCount();
    for (auto _ : state) {
        headless.Frame();
    }
    state.counters["drawnFrames"] = double(renderer->rasterizedFrames() - drawnBefore);
    state.counters["partlyDrawnFrames"] = double(renderer->partlyRedrawnFrames() - partlyBefore);
    state.counters["objectsGrowth"] = double(CountObjects(canvas)) - double(objectsBefore);
    state.counters["tasksGrowth"] = double(engine::Tasks::RunningCount()) - double(tasksBefore);
    state.counters["objects"] = double(objectsBefore);
}

// As the headless client runs it: frames are not drawn until a screenshot asks.
void BM_BaseSceneFrameHeadless(benchmark::State& state) {
    bench::HeadlessBench headless;
    SetUpBase(headless, 0);
    engine::Graphics::SetDrawOnDemand(true);
    for (auto _ : state) {
        headless.Frame();
    }
}

// The reference: the rectangles of one frame of the base, blended by a plain loop.
void BM_BaseScenePlainBlendReference(benchmark::State& state) {
    bench::HeadlessBench headless;
    SetUpBase(headless, 0);
    bench::PlainBlend::Measure(state);
}

}  // namespace

BENCHMARK(BM_BaseSceneFrame)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseSceneFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseScenePlainBlendReference)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
