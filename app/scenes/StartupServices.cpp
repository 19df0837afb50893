/*
 * Fills the service slots of SceneExtension with lambdas that forward to the framework's managers.
 * Each lambda reads the manager's Instance at the moment of the call and has a fallback for null.
 * Work that returns a task then yields an empty one, and tasks to be started go straight to the
 * engine's scheduler.
 */
#include "app/scenes/StartupServices.hpp"

#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/tutorial/TutorialBuffer.hpp"

namespace {

// The co_return makes this a coroutine, so callers get a real task that ends without doing
// anything.
engine::Task Nothing() {
    co_return;
}

}  // namespace

void InstallStartupServices() {
    auto& services = SceneExtension::services();
    services.showLeaveOverlay = []() -> engine::Task {
        return PopupManager::Instance ? PopupManager::Instance->ShowLoadScreenStart() : Nothing();
    };
    services.waitLeaveOverlayEnded = []() -> engine::Task {
        return PopupManager::Instance ? PopupManager::Instance->WaitLoadScreenEnded() : Nothing();
    };
    services.loadBundles = [](std::vector<std::string> urls, std::function<void(float)> progress,
                              std::function<void()> onEnd) -> engine::Task {
        auto* loader = AssetBundles::AssetBundleManager::Instance;
        if (loader == nullptr) {
            // On this path neither progress nor onEnd is called.
            engine::Log::Error("No asset bundle manager: the scene's bundles are not loaded");
            return Nothing();
        }
        return loader->LoadAssetBundlesCoroutine(std::move(urls), std::move(progress), std::move(onEnd));
    };
    services.checkTutorial = [](const std::string& sceneName) {
        TutorialBuffer::SendCheckTutorial(sceneName);
    };
    services.startTask = [](engine::Task task) -> engine::TaskHandle {
        if (auto* manager = QueueCoroutineManager::Instance) {
            return manager->StartTask(std::move(task));
        }
        return engine::Tasks::Start(std::move(task));
    };
    services.runQueued = [](engine::Task task) {
        auto* manager = QueueCoroutineManager::Instance;
        // The queue stays null both without a manager and when the manager returns none, so one
        // check covers both cases.
        auto queue = manager ? manager->GetCoroutineQueue(SceneExtension::CHANGE_SCENE_QUEUE) : nullptr;
        if (queue) {
            queue->Run(std::move(task));
        } else {
            // Without the queue the task still runs, but is not ordered against other scene
            // changes.
            engine::Tasks::Start(std::move(task));
        }
    };
}
