#pragma once
// Scenes registered by name and loaded asynchronously; the active scene and the objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Scene;
class SceneObject;

// Progress of an asynchronous operation; tasks can co_await it.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    void Complete(bool failed = false) {
        progress_ = 1.0f;
        done_ = true;
        failed_ = failed;
        if (completed) {
            auto callback = std::move(completed);
            callback(*this);
        }
    }
    void SetProgress(float progress) { progress_ = progress; }
    std::function<void(AsyncOperation&)> completed;

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A builder creates the scene's objects when the scene loads.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(std::string_view name);

    // Starts loading a registered scene: at the start of the next frame the active scene is destroyed,
    // then the new one is built; its objects wake after all of them exist. Unknown names give none.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up and tests).
    static bool LoadScene(const std::string& name);

    static Scene* GetActiveScene();
    // The scene that holds the objects kept across loads.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(SceneObject* object);

    // Called after each scene load, with the new scene; returns an id for removal.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    // Frame loop: performs a pending load.
    static void ProcessPendingLoads();
    // Destroys every scene (process exit and tests).
    static void Shutdown();
};

}  // namespace engine
