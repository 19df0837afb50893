// The province scene, headless with the offscreen (software) renderer at 1280 x 720.
//
// Frame: a province of 100 x 100 points (6,000 x 6,000 pixels) with 1,000 map objects (castles, farms and
// strike targets with name plates, and decoration) and 50 marching armies that move every frame, under the
// default camera, which shows about a twentieth of the map. Paired in the same run with the same frame of the
// province redrawn with only the objects the map keeps switched on around the view (the view and a margin):
// a ratio near 1 means the objects away from the camera cost nothing, so the frame's cost follows what the
// camera shows, not what exists. The "Pan" variant moves the camera every frame.
//
// Enter: the server's province reply with its 1,000 objects drawn until every layer stands, with the
// decoration cache file present (drawn from the file) and absent (asked for, drawn from the reply and
// written); paired with instantiating the same number of map objects straight from the template (the part
// no controller can avoid).
#include "app/ClientApp.hpp"
#include "bench/HeadlessBench.hpp"
#include "bench/StartupBundle.hpp"
#include "bench/PairedReference.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

constexpr int OBJECTS = 1000;
constexpr int MARCHES = 50;
constexpr int POINTS = 100;
constexpr int PIXELS_PER_POINT = 60;
constexpr float MAP = POINTS * PIXELS_PER_POINT;

// Every address answers at once with one of a few plain sprites, as a warm atlas cache does.
class WarmAtlases : public SpriteAtlasManager {
public:
    bool GetAssetsFromAtlas(const std::string& url, ReceiverRef<Receiver> receiver) override {
        const auto& sprite = sprites_[std::hash<std::string>{}(url) % 3];
        if (auto* r = receiver.Get()) {
            r->SetAssets({sprite}, url);
        }
        return true;
    }

private:
    static std::shared_ptr<engine::Sprite> Make(int w, int h, engine::Color32 color) {
        auto texture = std::make_shared<engine::Texture>(w, h, "province");
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                texture->SetPixel(x, y, color);
            }
        }
        auto sprite = engine::Sprite::FromTexture(texture);
        sprite->pixelsPerUnit = 1.0f;
        return sprite;
    }
    std::shared_ptr<engine::Sprite> sprites_[3] = {Make(96, 96, {120, 110, 100, 255}),
                                                   Make(64, 64, {60, 120, 60, 255}),
                                                   Make(48, 40, {140, 140, 140, 255})};
};

ProvinceObjectView MapObject(int i) {
    static const PROVINCE_OBJECT_TYPE kinds[] = {PROVINCE_OBJECT_TYPE::CASTLE, PROVINCE_OBJECT_TYPE::FARM,
                                                 PROVINCE_OBJECT_TYPE::STRIKE, PROVINCE_OBJECT_TYPE::ENVIRONMENT};
    ProvinceObjectView view;
    view.id = i + 1;
    view.type = kinds[i % 4];
    // a 32 x 32 grid over the map, one cell left empty in 43
    const int cell = i + i / 42;
    view.position = {int((cell % 32 + 0.5f) * MAP / 32), int((cell / 32 + 0.5f) * MAP / 32)};
    view.name = "Player " + std::to_string(i);
    view.namePositionDelta = Point{0, -40};
    view.isWorldShieldEnabled = i % 10 == 0;
    view.animationView.emplace();
    view.animationView->animations.push_back({"bench#object" + std::to_string(i % 7), false, std::nullopt});
    return view;
}

struct Province {
    engine::SceneObject* root = nullptr;
    ProvinceSceneScript* controller = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<ProvinceObjectScript*> marches;
};

// The engine as the client sets it up for the province, drawing offscreen.
std::unique_ptr<bench::HeadlessBench> SetUpEngine() {
    auto headless = std::make_unique<bench::HeadlessBench>();
    ClientApp::RegisterComponentTypes();
    engine::SortingLayers::SetLayers({"Default", "Prov_Object_Static", "Prov_Object_Anim", "Prov_Object_Line",
                                      "Prov_Object_Anim_Moving", "Prov_UI"});
    auto* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<QueueCoroutineManager>();
    managers->AddComponent<WarmAtlases>();
    return headless;
}

// The scene as the startup bundle builds it: a camera over a world-space map with the controller.
Province BuildScene() {
    Province p;
    p.root = engine::SceneObject::Create("ProvinceWorld");
    auto* cameraObject = engine::SceneObject::Create("Camera", p.root);
    cameraObject->transform().localPosition = {0, 0, -10};
    p.camera = cameraObject->AddComponent<engine::Camera>();
    p.camera->SetOrthographicSize(500);
    auto* map = engine::SceneObject::Create("Map", p.root);
    map->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WORLD_SPACE);
    auto* background = engine::SceneObject::Create("Background", map);
    auto* container = engine::SceneObject::Create("Container", background);
    auto* animContainer = engine::SceneObject::Create("AnimContainer", background);
    engine::Runtime::BeginActivationBatch();
    p.controller = background->AddComponent<ProvinceSceneScript>();
    p.controller->parentRT = engine::ui::RectTransform::Of(background);
    p.controller->container = engine::ui::RectTransform::Of(container);
    p.controller->animContainer = engine::ui::RectTransform::Of(animContainer);
    for (auto* rect : {p.controller->container.Get(), p.controller->animContainer.Get()}) {
        rect->SetPivot({0, 0});
    }
    p.controller->objPrefab = bench::StartupTemplate("ProvinceObject");
    p.controller->objAnimPrefab = bench::StartupTemplate("ProvinceObjectLayer");
    p.controller->worldShieldPrefab =
        engine::Template::Parse("ProvinceShield", R"({"name": "Shield", "rect": {"sizeDelta": [160, 160]}})");
    engine::Runtime::EndActivationBatch();
    engine::Runtime::RunFrame();
    return p;
}

ProvinceView Reply() {
    ProvinceView view;
    view.provinceId = 4217;
    view.pixelsPerPoint = PIXELS_PER_POINT;
    view.provinceSize = {POINTS, POINTS};
    for (int i = 0; i < OBJECTS; ++i) {
        view.userObjects.push_back(MapObject(i));
    }
    return view;
}

void Frames(bench::HeadlessBench& headless, int frames) {
    for (int i = 0; i < frames; ++i) {
        headless.Frame();
    }
}

// A province drawn and settled, its marches placed along the middle row, half of them on screen.
Province DrawnProvince(bench::HeadlessBench& headless) {
    Province p = BuildScene();
    Messenger<std::shared_ptr<ProvinceView>>::Broadcast(WORLD_COMMAND::GET_PROVINCE,
                                                        std::make_shared<ProvinceView>(Reply()));
    for (int i = 0; i < MARCHES; ++i) {
        auto* march = p.controller->CreateMapObject(p.controller->animContainer->gameObject());
        ProvinceObjectView view;
        view.id = 100000 + i;
        view.type = PROVINCE_OBJECT_TYPE::ARMY;
        view.animationView.emplace();
        view.animationView->animations.push_back({"bench#army", false, std::nullopt});
        march->InitItems(view, 0, 0, true);
        p.marches.push_back(march);
    }
    Frames(headless, 120);
    return p;
}

void MoveMarches(Province& p, int frame) {
    for (size_t i = 0; i < p.marches.size(); ++i) {
        const float x = std::fmod(float(i) * 120.0f + float(frame), MAP);
        p.marches[i]->SetObjectLocalPosition({x, MAP / 2 + float(i % 5) * 40.0f});
    }
}

void PanCamera(Province& p, int frame) {
    auto& t = p.camera->gameObject()->transform();
    t.localPosition = {std::sin(float(frame) * 0.02f) * 400.0f, std::cos(float(frame) * 0.017f) * 300.0f, -10};
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One scene controller lives at a time, so the reference redraws the same scene with only what is on
// screen before it is timed (PairedReference would time that redraw too).
void FrameBenchmark(benchmark::State& state, bool pan) {
    const auto headless = SetUpEngine();
    Province p = DrawnProvince(*headless);
    int frame = 0;
    const auto step = [&] {
        MoveMarches(p, frame);
        if (pan) {
            PanCamera(p, frame);
        }
        ++frame;
        headless->Frame();
    };
    const double objects = double(p.controller->container->gameObject()->childCount());
    std::set<std::int64_t> switchedOn;
    for (const auto* child : p.controller->container->gameObject()->children()) {
        if (child->activeSelf()) {
            switchedOn.insert(child->GetComponent<ProvinceObjectScript>()->GetCurrentData()->id);
        }
    }
    const double figureStart = ThreadSeconds();
    for (auto _ : state) {
        step();
    }
    const double figure = ThreadSeconds() - figureStart;

    // the reference holds what the map kept switched on at the start, and nothing else
    auto shown = std::make_shared<ProvinceView>(Reply());
    std::erase_if(shown->userObjects, [&](const ProvinceObjectView& o) { return !switchedOn.contains(o.id); });
    Messenger<std::shared_ptr<ProvinceView>>::Broadcast(WORLD_COMMAND::GET_PROVINCE, shown);
    Frames(*headless, 120);
    const double onScreen = double(p.controller->container->gameObject()->childCount());
    frame = 0;
    const auto iterations = std::int64_t(state.iterations());
    const double referenceStart = ThreadSeconds();
    for (std::int64_t i = 0; i < iterations; ++i) {
        step();
    }
    const double reference = ThreadSeconds() - referenceStart;
    const double n = iterations > 0 ? double(iterations) : 1.0;
    state.counters["figure_ns"] = figure / n * 1e9;
    state.counters["ref_ns"] = reference / n * 1e9;
    state.counters["x_ref"] = reference > 0 ? figure / reference : 0.0;
    state.counters["objects"] = objects;
    state.counters["objectsKeptOn"] = onScreen;
}

void BM_ProvinceFrame(benchmark::State& state) {
    FrameBenchmark(state, false);
}

void BM_ProvinceFramePan(benchmark::State& state) {
    FrameBenchmark(state, true);
}

// From the province reply to every layer drawn; cache present or absent.
void BM_ProvinceEnter(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / ("province-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PersistentData::SetDataPath(dir.string());
    auto headless = SetUpEngine();
    ProvinceView reply = Reply();
    ProvinceEnvironmentView decoration;
    decoration.provinceId = reply.provinceId;
    for (auto& object : reply.userObjects) {
        if (object.type == PROVINCE_OBJECT_TYPE::ENVIRONMENT) {
            decoration.environmentObjects.push_back(object);
        }
    }
    std::erase_if(reply.userObjects, [](const auto& o) { return o.type == PROVINCE_OBJECT_TYPE::ENVIRONMENT; });
    const auto replyPtr = std::make_shared<ProvinceView>(reply);
    const auto decorationPtr = std::make_shared<ProvinceEnvironmentView>(decoration);
    const auto enter = [&](bool decorationReply) {
        Province p = BuildScene();
        Messenger<std::shared_ptr<ProvinceView>>::Broadcast(WORLD_COMMAND::GET_PROVINCE, replyPtr);
        if (decorationReply) {
            Messenger<std::shared_ptr<ProvinceEnvironmentView>>::Broadcast(WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT,
                                                                           decorationPtr);
        }
        Frames(*headless, 3);
        engine::Object::Destroy(p.root);
        Frames(*headless, 1);
    };
    if (cached) {
        enter(true);  // leaves the file behind: it holds the decoration of this province
    }
    const auto objectTemplate = bench::StartupTemplate("ProvinceObject");
    const size_t count = reply.userObjects.size() + decoration.environmentObjects.size();
    PairedReference paired(state);
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::filesystem::remove(dir / ProvinceSceneScript::CACHE_FILE);
            state.ResumeTiming();
        }
        enter(!cached);
    }
    paired.Against([&] {
        auto* parent = engine::SceneObject::Create("Objects");
        for (size_t i = 0; i < count; ++i) {
            engine::TemplateLoader::Instantiate(*objectTemplate, parent);
        }
        engine::Object::Destroy(parent);
        Frames(*headless, 1);
    });
    state.counters["objects"] = double(count);
    state.counters["cacheFileAfter"] = std::filesystem::exists(dir / ProvinceSceneScript::CACHE_FILE) ? 1 : 0;
    headless.reset();  // the runtime goes before the data folder
    engine::PersistentData::SetDataPath("");
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_ProvinceFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProvinceFramePan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProvinceEnter)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
