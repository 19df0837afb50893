#pragma once
// A node of a scene: name, active flag, parent and children, components and a 2D transform.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// Local position, rotation about z in degrees and scale, relative to the parent.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    float localRotation = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    Vec3 position() const { return TransformPoint({0, 0, 0}); }
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    // Rotation about z in world space, degrees.
    float worldRotation() const;
    // Sets the local values that give this world position, rotation and scale under the present parent
    // (a non-uniform scale under a rotated parent is matched per axis only).
    void SetWorldPlacement(Vec3 position, float rotation, Vec3 scale);
    // A point in this object's local space expressed in world space (and back).
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    SceneObject& owner_;
};

class SceneObject final : public Object {
public:
    // A new active object under the parent, or at the root of the active scene when there is none.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    SceneObject* parent() const { return parent_; }
    // Moves the object under another parent (none: the root of its scene), keeping its local transform.
    void SetParent(SceneObject* parent);
    // The same, keeping its world position, rotation and scale when worldPositionStays.
    void SetParent(SceneObject* parent, bool worldPositionStays);

    // The object layer (0 to 31): tells kinds of objects apart (the UI's layer is 5). New objects are
    // on layer 0.
    int layer() const { return layer_; }
    // Out of range: refused with a log line.
    void SetLayer(int layer);
    const std::vector<SceneObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a path of names joined with "/"; empty path gives this object.
    SceneObject* Find(std::string_view path) const;
    // "Root/Child/This".
    std::string Path() const;

    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds an already built component (the template loader's path).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    explicit SceneObject(std::string name);

    void Attach(SceneObject* parent, Scene* scene, int index);
    void Detach();
    void SetSceneRecursive(Scene* scene);
    void PropagateActivation(bool becameActive);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    bool activeSelf_ = true;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInstance(std::move(component));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
        }
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (auto* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
