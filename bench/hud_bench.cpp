// Frame cost of the base screen's HUD (player block, event strip with three countdowns, every window and
// scene button, badges) headless with the offscreen renderer at 1280 x 720, paired with the same HUD
// left without server data (nothing counts down, no badge changes). The argument is the number of frames
// run before measuring: the time per frame must not grow with it, nor may objects or tasks pile up. Label
// renders per frame show that a countdown tick or a badge change redraws only its own label.
#include "bench/HeadlessBench.hpp"
#include "bench/StartupBundle.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/EventsView.hpp"
#include "core/records/UserUIView.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/templates/TemplateSource.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/hud/HudComponentTypes.hpp"
#include "framework/notifications/NotificationComponentTypes.hpp"
#include "framework/notifications/UINotificationView.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/tutorial/TutorialComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include "app/ClientApp.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

size_t CountObjects(const engine::SceneObject* object) {
    size_t count = 1;
    for (const auto* child : object->children()) {
        count += CountObjects(child);
    }
    return count;
}

void CountRenders(const engine::SceneObject* object, long& renders) {
    for (const auto* label : object->GetComponents<engine::ui::Label>()) {
        renders += label->renderCount();
    }
    for (const auto* child : object->children()) {
        CountRenders(child, renders);
    }
}

long Renders(const engine::SceneObject* root) {
    long renders = 0;
    CountRenders(root, renders);
    return renders;
}

void SendHudData() {
    auto user = std::make_shared<UserUIView>();
    user->userId = 1001;
    user->userName = "Commander";
    user->accountLevel = 12;
    user->vipText = "VIP 3";
    user->currentProgress = 150000;
    user->maxProgress = 1000000;
    Messenger<std::shared_ptr<UserUIView>>::Broadcast(USER_COMMAND::USER_INFO, user);
    auto events = std::make_shared<UI::EventsView>();
    events->events.emplace();
    // long enough never to end while measuring
    events->events->push_back({UI::EVENT_TYPE::PROGRESSIVE_BONUS, 0, true, false});
    events->events->push_back({UI::EVENT_TYPE::WEEKLY_BONUS, 90'000'000'000, true, false});
    events->events->push_back({UI::EVENT_TYPE::PAID_QUESTS, 80'000'000'000, true, true});
    events->events->push_back({UI::EVENT_TYPE::OFFERS, 70'000'000'000, true, true});
    Messenger<std::shared_ptr<UI::EventsView>>::Broadcast(USER_COMMAND::GET_USER_EVENTS, events);
}

void SendBadges(std::int32_t mail) {
    auto view = std::make_shared<UINotificationView>();
    view->notifications.emplace();
    view->notifications->push_back({NOTIFICATION_TYPE::MAIL, mail});
    view->notifications->push_back({NOTIFICATION_TYPE::NEWS, 1});
    view->notifications->push_back({NOTIFICATION_TYPE::DAILY_QUEST, 2});
    view->notifications->push_back({NOTIFICATION_TYPE::PROGRESSIVE_BONUS, 1});
    Messenger<std::shared_ptr<UINotificationView>>::Broadcast(USER_COMMAND::NOTIFICATIONS_INFO, view);
}

// live: the server's data arrives and one badge changes every second.
void RunHud(benchmark::State& state, bool live) {
    bench::HeadlessBench headless;
    // the HUD template names components of every area (the rank button is progression's)
    ClientApp::RegisterComponentTypes();
    engine::ComponentRegistry::Register<engine::Animator>("Animator");

    engine::SceneObject::Create("Queues")->AddComponent<QueueCoroutineManager>();
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::TemplateLoader::Instantiate(*bench::StartupTemplate("Hud"), canvas);
    engine::Runtime::RunFrame();
    if (live) {
        SendHudData();
        SendBadges(1);
    }
    for (int64_t i = 0; i < state.range(0) + 60; ++i) {
        headless.Frame();
    }

    const size_t objectsBefore = CountObjects(canvas);
    const size_t tasksBefore = engine::Tasks::RunningCount();
    const long rendersBefore = Renders(canvas);
    int64_t frames = 0;
    for (auto _ : state) {
        if (live && ++frames % 60 == 0) {
            SendBadges(frames % 120 == 0 ? 0 : 3);  // the mail badge goes on and off
        }
        headless.Frame();
    }
    state.counters["labelRendersPerFrame"] =
        benchmark::Counter(double(Renders(canvas) - rendersBefore), benchmark::Counter::kAvgIterations);
    state.counters["objectsGrowth"] = double(CountObjects(canvas)) - double(objectsBefore);
    state.counters["tasksGrowth"] = double(engine::Tasks::RunningCount()) - double(tasksBefore);
    state.counters["objects"] = double(objectsBefore);
}

void BM_HudFrame(benchmark::State& state) {
    RunHud(state, true);
}

// The reference: the same HUD on screen without data.
void BM_StaticHudFrame(benchmark::State& state) {
    RunHud(state, false);
}

}  // namespace

BENCHMARK(BM_StaticHudFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
