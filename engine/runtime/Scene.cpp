#include "engine/runtime/Scene.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

namespace engine {

Scene::~Scene() {
    DestroyAllNow();
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* root : roots_) {
        if (root->IsAlive() && root->name() == head) {
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::DestroyAllNow() {
    // Roots leave the list as they are destroyed; copy so callbacks may add or remove roots.
    while (!roots_.empty()) {
        auto roots = roots_;
        for (auto* root : roots) {
            Runtime::DestroyObjectNow(root);
        }
    }
}

}  // namespace engine
