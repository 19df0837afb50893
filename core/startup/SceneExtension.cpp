/*
 * Runs a scene switch as a coroutine, with SwitchState recording that one is under way. Load
 * either refuses the request, parks it in WaitAndLoad or starts LoadAsyncCoroutine, which covers
 * the screen, downloads, loads through the engine and waits for the ready flag in SCENE. That flag
 * is lowered at the start of a switch and raised by SCENE_LOADED. EndSwitch must be reached for
 * the next request to start, or the stopped task must be noticed by IsSceneLoadInProgress.
 */
#include "core/startup/SceneExtension.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "framework/popups/PopupEvent.hpp"

#include <boost/json/array.hpp>

namespace {

// running is set before the task starts, handleSet only once its handle is stored. In between, the
// task may already be executing its first step, and the empty handle must not be taken for a
// stopped task.
struct SwitchState {
    bool running = false;
    bool handleSet = false;
    engine::TaskHandle loadAsyncCoroutine;
};

SwitchState& State() {
    static SwitchState state;
    return state;
}

}  // namespace

SceneExtension::Services& SceneExtension::services() {
    static Services services;
    return services;
}

bool SceneExtension::IsSceneLoadInProgress() {
    SwitchState& state = State();
    // a switch whose task was stopped (its host destroyed) is over
    if (state.running && state.handleSet && !state.loadAsyncCoroutine.IsRunning()) {
        EndSwitch();
    }
    return state.running;
}

void SceneExtension::EndSwitch() {
    SwitchState& state = State();
    state.running = false;
    state.handleSet = false;
    state.loadAsyncCoroutine = {};
}

void SceneExtension::Reset() {
    EndSwitch();
}

void SceneExtension::Load(SCENE* scene, std::function<void()> onLoad,
                          std::function<void(float)> downloadProgress, std::function<void()> onEndDownload,
                          bool forceLoad) {
    if (scene == nullptr) {
        engine::Log::Error("Can`t load scene: none given (no default scene named yet?)");
        return;
    }
    // Reads scene->Name, so it has to follow the null check.
    engine::Log::Warning("Try load: " + scene->Name);
    if (scene == SCENE::Current() && !forceLoad) {
        engine::Log::Error(fmt::format("{0} : This scene is already loaded!", SCENE::Current()->Name));
        return;
    }
    // Reads the state through the check that also clears a stopped switch, so a dead task cannot
    // block later requests.
    if (IsSceneLoadInProgress()) {
        auto wait = WaitAndLoad(scene, std::move(onLoad));
        if (services().runQueued) {
            services().runQueued(std::move(wait));
        } else {
            engine::Tasks::Start(std::move(wait));
        }
        return;
    }
    SwitchState& state = State();
    // Set before the task is started, so that a Load made from inside its first step waits instead
    // of starting a second switch.
    state.running = true;
    state.handleSet = false;
    auto task =
        LoadAsyncCoroutine(scene, std::move(onLoad), std::move(downloadProgress), std::move(onEndDownload));
    engine::TaskHandle handle =
        services().startTask ? services().startTask(std::move(task)) : engine::Tasks::Start(std::move(task));
    // the task may have ended inside its first step
    if (state.running) {
        state.loadAsyncCoroutine = handle;
        state.handleSet = true;
    }
}

engine::Task SceneExtension::WaitAndLoad(SCENE* scene, std::function<void()> onLoad) {
    engine::Log::Error("Waiting another scene loading ...");
    co_await engine::NextFrame{};
    // Tested again each frame. Without a queue several requests may wait here; the first to see
    // the end calls Load, which sets running at once, and the others keep waiting.
    while (IsSceneLoadInProgress()) {
        co_await engine::NextFrame{};
    }
    Load(scene, std::move(onLoad));
}

engine::Task SceneExtension::LoadAsyncCoroutine(SCENE* scene, std::function<void()> onLoad,
                                                std::function<void(float)> downloadProgress,
                                                std::function<void()> onEndDownload) {
    // Remembered now because SetCurrent replaces it below and the statistic needs both names.
    SCENE* from = SCENE::Current();
    const bool overlay = from != SCENE::LOAD_SCENE();
    // Must come before the engine load: a SCENE_LOADED sent while the scene is loading then
    // counts, and WaitReady returns without waiting a frame.
    SCENE::SetReady(false);
    if (overlay && services().showLeaveOverlay) {
        co_await services().showLeaveOverlay();
    }
    Messenger<bool>::Broadcast(POPUP_EVENT::SCENE_LOADING, true);
    co_await DownloadData(scene, std::move(downloadProgress), std::move(onEndDownload), overlay);
    if (overlay && services().waitLeaveOverlayEnded) {
        co_await services().waitLeaveOverlayEnded();
    }

    // Asked after the download, since the bundles may be what brings the scene in.
    if (!engine::SceneManager::HasScene(scene->Name)) {
        engine::Log::Error("SCENE is null!! " + scene->Name);
        // Ended before the broadcasts, so a listener that asks for another scene starts it
        // directly instead of waiting for this switch.
        EndSwitch();
        // the old scene stays on show: uncover it and let it count as ready again
        Messenger<bool>::Broadcast(POPUP_EVENT::SCENE_LOADING, false);
        Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    } else {
        co_await EngineLoad(scene->Name);
        // Runs while SCENE::Current() is still the scene being left.
        if (onLoad) {
            onLoad();
        }
        SCENE::SetCurrent(scene);
        Messenger<bool>::Broadcast(POPUP_EVENT::SCENE_LOADING, false);
        co_await WaitReady(scene->Name);
        if (services().checkTutorial) {
            services().checkTutorial(scene->Name);
        }
        // Comes after the ready wait and the tutorial check, so a Load made during either of them
        // waits for this switch.
        EndSwitch();
        StatActionStatic::Send(
            STAT_ACTION_WITH_PARAMS::SCENE_CHANGED,
            boost::json::array{boost::json::string(from->Name), boost::json::string(scene->Name)});
    }
}

engine::Task SceneExtension::EngineLoad(std::string name) {
    // The name is taken by value so that it lives in the coroutine's frame. With no operation
    // returned there is nothing to wait for and the switch goes on.
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(name);
    if (operation) {
        // The lambda holds its own shared_ptr, which keeps the operation alive while the coroutine
        // is suspended.
        engine::WaitUntil loaded{[operation] { return operation->isDone(); }};
        co_await loaded;
    }
}

engine::Task SceneExtension::WaitReady(std::string name) {
    double waited = 0.0;
    // Time is added after each frame, so the wait can overrun by part of a frame: with frames of 2
    // seconds it stops after four, at 8.
    while (!SCENE::Ready() && waited < READY_TIMEOUT_SECONDS) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if (!SCENE::Ready()) {
        engine::Log::Error("!!!!!!!!!!!!!! Scene wasn`t ready: " + name +
                           ". Loaded broadcasted by time. Forget Check POPUP_EVENT.SCENE_LOADED ?");
        // Stands in for the scene's own message: the registry's listener sets the ready flag, and
        // other listeners go on as after a normal load.
        Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
    }
}

engine::Task SceneExtension::DownloadData(SCENE* scene, std::function<void(float)> downloadProgress,
                                          std::function<void()> onEndDownload, bool overlay) {
    // Built-in scenes and those fetched earlier take this path; onEndDownload still runs, so the
    // caller's progress display can finish.
    if (scene->Downloaded) {
        if (onEndDownload) {
            onEndDownload();
        }
        co_return;
    }
    if (!scene->Info) {
        engine::Log::Error("SCENE info is null!! " + scene->Name);
        co_return;
    }
    if (overlay && services().showLeaveOverlay) {
        co_await services().showLeaveOverlay();
    }
    if (!services().loadBundles) {
        engine::Log::Error("No bundle loader to download the scene's bundles: " + scene->Name);
        co_return;
    }
    co_await services().loadBundles(scene->Info->urls, std::move(downloadProgress), std::move(onEndDownload));
    // Set only after the wait, so a switch stopped during the download fetches the bundles again
    // next time.
    scene->Downloaded = true;
}

engine::SceneObject* SceneExtension::HostObject() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Having no active scene is treated like a scene without roots.
    if (scene == nullptr || scene->roots().empty()) {
        return engine::SceneObject::Create("PopupHost");
    }
    engine::SceneObject* root = scene->roots().back();
    return root->childCount() > 0 ? root->GetChild(root->childCount() - 1) : root;
}
