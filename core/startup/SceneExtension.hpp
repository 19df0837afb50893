#pragma once
// Scene switching, one switch at a time: the leave overlay (not when leaving the load scene), the scene's
// bundles the first time it is entered, the engine's asynchronous load, then a wait of at most 7 seconds
// for the new scene's POPUP_EVENT SCENE_LOADED; afterwards TUTORIAL CHECK_TUTORIAL and the SCENE_CHANGED
// statistic. A request made during a switch waits for it.
//
// The overlay, the bundle download, the task host and the "ChangeScene" queue belong to the framework,
// which this layer cannot call; the client installs them in `services` at start-up (InstallStartupServices).
// Without them a switch runs with no overlay and no download, hosted on no component.
#include "core/startup/SCENE.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <functional>
#include <string>
#include <vector>

class SceneExtension {
public:
    struct Services {
        // Covers the screen before leaving a scene (PopupManager::ShowLoadScreenStart).
        std::function<engine::Task()> showLeaveOverlay;
        // One frame after the download (PopupManager::WaitLoadScreenEnded).
        std::function<engine::Task()> waitLeaveOverlayEnded;
        // Loads bundle addresses (AssetBundleManager::LoadAssetBundlesCoroutine).
        std::function<engine::Task(std::vector<std::string> urls, std::function<void(float)> progress,
                                   std::function<void()> onEnd)>
            loadBundles;
        // TUTORIAL CHECK_TUTORIAL with the loaded scene's name (TutorialBuffer::SendCheckTutorial).
        std::function<void(const std::string& sceneName)> checkTutorial;
        // Starts the switch on the task manager's object, which survives scene loads.
        std::function<engine::TaskHandle(engine::Task)> startTask;
        // Runs a waiting request on the "ChangeScene" queue (one at a time, in the order made).
        std::function<void(engine::Task)> runQueued;
    };
    static Services& services();

    static constexpr double READY_TIMEOUT_SECONDS = 7.0;
    static constexpr const char* CHANGE_SCENE_QUEUE = "ChangeScene";

    // Requests a switch. onLoad runs once the engine has loaded the scene; downloadProgress and
    // onEndDownload go to the bundle download; forceLoad allows reloading the scene on show. No scene
    // (no default named yet) is logged and ignored.
    static void Load(SCENE* scene, std::function<void()> onLoad = {},
                     std::function<void(float)> downloadProgress = {},
                     std::function<void()> onEndDownload = {}, bool forceLoad = false);
    static bool IsSceneLoadInProgress();

    // Where a scene's popup or tutorial host goes: the last child of the active scene's last root object,
    // or that root when it has no children; a new root object when the scene is empty.
    static engine::SceneObject* HostObject();
    // Adds a host component (PopupParent, TutorialParent) there.
    template <class Host>
    static Host* CreateHost() {
        engine::SceneObject* object = HostObject();
        return object ? object->AddComponent<Host>() : nullptr;
    }

    // Forgets a switch in progress (tests, after the runtime was shut down).
    static void Reset();

private:
    static engine::Task LoadAsyncCoroutine(SCENE* scene, std::function<void()> onLoad,
                                           std::function<void(float)> downloadProgress,
                                           std::function<void()> onEndDownload);
    static engine::Task DownloadData(SCENE* scene, std::function<void(float)> downloadProgress,
                                     std::function<void()> onEndDownload, bool overlay);
    static engine::Task WaitAndLoad(SCENE* scene, std::function<void()> onLoad);
    static engine::Task EngineLoad(std::string name);
    static engine::Task WaitReady(std::string name);
    static void EndSwitch();
};
