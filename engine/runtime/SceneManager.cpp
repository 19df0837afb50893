/*
 * Keeps one active scene and one persistent scene, and swaps the active one by running a builder
 * registered under a name. LoadScene swaps at once, while LoadSceneAsync queues the name until the
 * frame loop calls ProcessPendingLoads; both end in Build. Objects in the persistent scene outlive
 * a swap because Build destroys the active scene's objects alone. The methods share one static
 * state without a lock, so they belong on one thread.
 */
#include "engine/runtime/SceneManager.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <map>
#include <vector>

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<PendingLoad> pending;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners;
    int nextListenerId = 1;
};

SceneState& St() {
    static SceneState state;
    return state;
}

// The name must be registered, since the iterator is used unchecked; callers test HasScene first,
// and builders are never removed.
void Build(const std::string& name) {
    auto& s = St();
    if (s.active) {
        // Objects go while their scene is still the active one, so a callback asking for the
        // active scene does not make GetActiveScene create an empty one.
        s.active->DestroyAllNow();
        s.active.reset();
    }
    s.active = std::make_unique<Scene>(name);
    auto it = s.builders.find(name);
    Runtime::BeginActivationBatch();
    try {
        it->second(*s.active);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Building scene {} failed: {}", name, e.what()));
    }
    Runtime::EndActivationBatch();
    s.active->MarkLoaded();
    // Iterating over a copy lets a listener add or remove listeners; the change counts from the
    // next load.
    auto listeners = s.loadedListeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(*s.active);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Scene loaded listener failed: {}", e.what()));
        }
    }
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    St().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return St().builders.find(name) != St().builders.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it has not been registered", name));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->SetProgress(0.1f);
    St().pending.push_back({name, operation});
    return operation;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it has not been registered", name));
        return false;
    }
    Build(name);
    return true;
}

void SceneManager::ProcessPendingLoads() {
    auto& s = St();
    // Drains the whole queue in order. Each entry leaves it before its build, so a load queued by
    // a callback runs in this same call. With A and B queued, A is built and completed, then
    // destroyed for B.
    while (!s.pending.empty()) {
        auto load = std::move(s.pending.front());
        s.pending.erase(s.pending.begin());
        Build(load.name);
        load.operation->Complete();
    }
}

Scene* SceneManager::GetActiveScene() {
    auto& s = St();
    if (!s.active) {
        s.active = std::make_unique<Scene>("");
        s.active->MarkLoaded();
    }
    return s.active.get();
}

Scene& SceneManager::PersistentScene() {
    auto& s = St();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->MarkLoaded();
    }
    return *s.persistent;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    // A scene lists roots only, so keeping a child means moving its whole tree.
    SceneObject* root = object;
    while (root->parent()) {
        root = root->parent();
    }
    Scene& persistent = PersistentScene();
    if (root->scene() == &persistent) {
        return;
    }
    root->Detach();
    root->Attach(nullptr, &persistent, -1);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    auto& s = St();
    s.loadedListeners.emplace_back(s.nextListenerId, std::move(listener));
    return s.nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(St().loadedListeners, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Shutdown() {
    auto& s = St();
    // Dropped loads never complete their operations. Builders and listeners stay registered.
    s.pending.clear();
    if (s.active) {
        s.active->DestroyAllNow();
        s.active.reset();
    }
    if (s.persistent) {
        s.persistent->DestroyAllNow();
        s.persistent.reset();
    }
}

}  // namespace engine
