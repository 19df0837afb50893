// Frame cost of 50 marches on their way, each a map object with its track line and its countdown, moved
// every frame by the countdown and drawn by the offscreen renderer at 1280 x 720, beside 50 plain objects
// with a sprite and a line of the same length and width (shown for the same half) moved by hand in the same
// frame loop.
#include "core/records/ProvinceObjectType.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/LineRenderer.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "world/combat/ProvinceArmiesScript.hpp"
#include "world/combat/ProvinceMap.hpp"

#include "bench/PairedReference.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times whole engine frames while ProvinceArmiesScript moves 50 marches, then times hand-moved
// counterparts through the same frame lambda. March builds the input, and BenchMap answers the
// script's questions about the map with the least work possible, each army being one sprite. Both
// sets sit in one scene under separate parents, and only one parent is active during each
// measurement. SetUp has to run before any scene object is made, and TearDown after the last use
// of the script and the map.
constexpr int MARCHES = 50;

// One pixel per unit makes the 32 x 32 texture 32 world units wide. The camera's half height of
// 360 over 720 pixels also gives one pixel per unit, so the picture covers 32 pixels on screen.
std::shared_ptr<engine::Sprite> Picture() {
    auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(32, 32, "army"), "army");
    sprite->pixelsPerUnit = 1.0f;
    return sprite;
}

// The map: no tracked objects, marches drawn as a sprite each, local positions as world positions.
class BenchMap : public ProvinceAnimation::ProvinceMap {
public:
    // Created with the map itself, so a BenchMap may only be constructed once SetUp has run. The
    // pointer does not own the object, which belongs to the scene.
    engine::SceneObject* container = engine::SceneObject::Create("AnimContainer");
    std::vector<std::int64_t> battles;
    std::shared_ptr<engine::Sprite> picture = Picture();

    std::optional<engine::Vec2> TrackedObjectPosition(std::int64_t) const override { return std::nullopt; }
    bool IsTrackedStrike(std::int64_t) const override { return false; }
    bool SetTrackedObjectShown(std::int64_t, bool) override { return false; }
    Point RandomDelta(const Point&) const override { return {}; }
    engine::Vec3 MapToWorld(engine::Vec2 local) const override { return {local.x, local.y, 0.0f}; }
    engine::SceneObject* AnimContainer() const override { return container; }
    // Hands out the member itself, so changes made by the caller stay in the map. The list starts
    // empty.
    std::vector<std::int64_t>& BattleIds() override { return battles; }
    engine::SceneObject* CreateArmyObject(const ProvinceObjectView&, engine::SceneObject* parent) override {
        auto* army = engine::SceneObject::Create("Army", parent);
        army->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
        return army;
    }
    // No army has a text for its countdown, so the measured frames include no timer label.
    AbstractText* TimerText(engine::SceneObject*) const override { return nullptr; }
    // Writes the same local position that ArmyPosition reads back. The two must stay inverse, with
    // z fixed at 0 as in MapToWorld.
    void SetArmyPosition(engine::SceneObject* army, engine::Vec2 local) override {
        army->transform().localPosition = {local.x, local.y, 0.0f};
    }
    engine::Vec2 ArmyPosition(const engine::SceneObject* army) const override {
        return {army->transform().localPosition.x, army->transform().localPosition.y};
    }
    void SetArmyLayer(engine::SceneObject*, const std::string&) override {}
    void StopArmyLayers(engine::SceneObject*, int) override {}
    void SetArmyClicked(engine::SceneObject*, std::function<void()>) override {}
};

// Spreads the marches over ten rows and along their way. For i = 13 the row is y = -300 + 3 * 60 =
// -120, the track runs from (-600, -120) to (600, -80), and the progress is 13 / 50 = 0.26. Rows
// repeat every ten marches, but the progress differs for each.
ProvinceAnimation::MovingArmyAnimationView March(int i) {
    ProvinceAnimation::MovingArmyAnimationView march;
    const float y = -300.0f + float(i % 10) * 60.0f;
    march.startPosition = ProvinceObject{Point(-600, int(y)), -1};
    march.targetPosition = ProvinceObject{Point(600, int(y) + 40), -1};
    ProvinceObjectView army;
    army.id = 1000 + i;
    army.type = PROVINCE_OBJECT_TYPE::ARMY;
    march.armyView = army;
    // The cast keeps this a float division; with two ints every march would start at 0.
    march.movingProgress = float(i) / MARCHES;
    march.timeLeft = 3600000;  // they keep moving for the whole run
    march.isUserTarget = i % 2 == 0;
    return march;
}

// The caller keeps its own reference to the clock, because the frame loop has to advance it by
// hand.
void SetUp(const std::shared_ptr<engine::ManualClock>& clock) {
    engine::Time::SetClock(clock);
    engine::Screen::SetSize(1280, 720);
    engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
    engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>()->SetOrthographicSize(360.0f);
    engine::SceneObject::Create("Managers")->AddComponent<QueueCoroutineManager>();
}

// The scene is shut down while the renderer and clock are still installed; only then are these two
// globals cleared.
void TearDown() {
    engine::Runtime::Shutdown();
    engine::Graphics::SetRenderer(nullptr);
    engine::Time::SetClock(nullptr);
}

void BM_FiftyMarchesAFrame(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    SetUp(clock);
    BenchMap map;
    auto* armies = engine::SceneObject::Create("Armies")->AddComponent<ProvinceAnimation::ProvinceArmiesScript>();
    // The script gets a plain pointer to a local, so the map must outlive the script's last frame.
    // TearDown runs before the map goes out of scope.
    armies->map = &map;
    std::vector<ProvinceAnimation::MovingArmyAnimationView> list;
    for (int i = 0; i < MARCHES; ++i) {
        list.push_back(March(i));
    }
    armies->ShowMovingArmies(list);
    // the reference: the same pictures and lines, moved by hand
    auto* plain = engine::SceneObject::Create("Plain");
    // Switched off before the children are added, so the reference objects stay inactive through
    // the warm-up and the first measurement.
    plain->SetActive(false);
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < MARCHES; ++i) {
        auto* object = engine::SceneObject::Create("Object", plain);
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(map.picture);
        auto* line = engine::SceneObject::Create("Line", object)->AddComponent<engine::LineRenderer>();
        const std::array<engine::Vec3, 2> points{engine::Vec3{-600, 0, 0}, engine::Vec3{600, 40, 0}};
        line->SetPositions(points);
        line->SetWidthMultiplier(40.0f);
        line->SetTextureMode(engine::LineRenderer::TextureMode::TILE);
        line->SetEnabled(i % 2 == 0);  // as the marches: tracks shown for those aimed at the player
        objects.push_back(object);
    }
    // Each call moves time on by exactly 1/60 second, however long the frame really took, so march
    // movement per frame does not depend on the machine's speed.
    const auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        engine::Runtime::RunFrame();
    };
    // Half a second of simulated time passes before measuring, which keeps the first frames after
    // the marches are created out of the result.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    PairedReference paired(state);
    for (auto _ : state) {
        frame();
    }
    // The swap comes after the measured loop and before the reference runs, so the two sets of
    // pictures are not drawn together.
    map.container->SetActive(false);
    plain->SetActive(true);
    int step = 0;
    paired.Against([&] {
        ++step;
        for (size_t i = 0; i < objects.size(); ++i) {
            // Each object moves one unit per step, 20 units ahead of the one before, and wraps
            // from 600 back to -600. At step 1 object 3 is at x = 61 - 600 = -539, and at step
            // 1140 it is back at -600.
            objects[i]->transform().localPosition = {std::fmod(float(step + int(i) * 20), 1200.0f) - 600.0f,
                                                     float(i % 10) * 60.0f - 300.0f, 0.0f};
        }
        frame();
    });
    // Read before TearDown, since the script belongs to the scene that is shut down there.
    state.counters["marches"] = double(armies->marchCount());
    TearDown();
}
BENCHMARK(BM_FiftyMarchesAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
