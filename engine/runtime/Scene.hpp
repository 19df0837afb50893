#pragma once
// A loaded scene: a name and its root objects.
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // A root object by name, or an object by path ("Root/Child").
    SceneObject* Find(std::string_view path) const;
    bool isLoaded() const { return loaded_; }
    void MarkLoaded() { loaded_ = true; }
    // Destroys every object of the scene at once (unloading).
    void DestroyAllNow();

private:
    friend class SceneObject;

    std::string name_;
    std::vector<SceneObject*> roots_;
    bool loaded_ = false;
};

}  // namespace engine
