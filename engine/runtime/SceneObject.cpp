/*
 * Implements the object tree: transforms that are computed by walking up the parents, activation
 * that spreads down to components and children, and moves between parents and scenes. Nothing
 * about world placement or effective activity is cached, so changing a parent shows in the next
 * query. An attached object sits in exactly one list, its parent's children or its scene's roots,
 * and Detach followed by Attach moves it between them. Changes of effective activity go through
 * PropagateActivation, which hands each component to Runtime.
 */
#include "engine/runtime/SceneObject.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Scales, then rotates, then translates. With scale 2, rotation 90 and position (10, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Apply(const Transform& t, Vec3 p) {
    const float rad = t.localRotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float x = p.x * t.localScale.x;
    const float y = p.y * t.localScale.y;
    return {x * c - y * s + t.localPosition.x, x * s + y * c + t.localPosition.y,
            p.z * t.localScale.z + t.localPosition.z};
}

// Reverses Apply step by step: translation off, rotation by the negative angle, then division by
// the scale. The point (10, 2) from the example above returns to (1, 0).
Vec3 Unapply(const Transform& t, Vec3 p) {
    const float rad = -t.localRotation * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float x = p.x - t.localPosition.x;
    const float y = p.y - t.localPosition.y;
    // A zero scale flattens its axis and can't be reversed, so the coordinate becomes 0 instead of
    // infinity or NaN.
    auto safeDiv = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return {safeDiv(x * c - y * s, t.localScale.x), safeDiv(x * s + y * c, t.localScale.y),
            safeDiv(p.z - t.localPosition.z, t.localScale.z)};
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = Apply(*this, local);
    for (SceneObject* o = owner_.parent(); o; o = o->parent()) {
        p = Apply(o->transform(), p);
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undo the parents from the root down, then this object's own transform.
    const SceneObject* parent = owner_.parent();
    Vec3 p = parent ? parent->transform().InverseTransformPoint(world) : world;
    return Unapply(*this, p);
}

void Transform::SetPosition(Vec3 world) {
    SceneObject* parent = owner_.parent();
    // The parent's inverse already covers the whole chain above, so its result is in the space
    // that localPosition uses.
    localPosition = parent ? parent->transform().InverseTransformPoint(world) : world;
}

// Multiplies the scales axis by axis and leaves rotation out, so it is exact only where no
// rotation mixes the axes.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (SceneObject* o = owner_.parent(); o; o = o->parent()) {
        s = {s.x * o->transform().localScale.x, s.y * o->transform().localScale.y,
             s.z * o->transform().localScale.z};
    }
    return s;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::worldRotation() const {
    float r = localRotation;
    for (SceneObject* o = owner_.parent(); o; o = o->parent()) {
        r += o->transform().localRotation;
    }
    return r;
}

void Transform::SetWorldPlacement(Vec3 position, float rotation, Vec3 scale) {
    SceneObject* parent = owner_.parent();
    if (!parent) {
        localPosition = position;
        localRotation = rotation;
        localScale = scale;
        return;
    }
    const Transform& p = parent->transform();
    localPosition = p.InverseTransformPoint(position);
    localRotation = rotation - p.worldRotation();
    const Vec3 ps = p.lossyScale();
    // Unlike in Unapply, a zero parent scale keeps the requested value as the local scale.
    // Otherwise a requested 3 under a parent scale of 2 gives 1.5.
    auto div = [](float v, float d) { return d == 0.0f ? v : v / d; };
    localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// The new object is owned through the list it joins. A parent that is no longer alive counts as
// none, so the object lands at the root of the active scene.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(std::move(name));
    if (parent && parent->IsAlive()) {
        object->Attach(parent, parent->scene_, -1);
    } else {
        object->Attach(nullptr, SceneManager::GetActiveScene(), -1);
    }
    return object;
}

SceneObject::~SceneObject() {
    // The children are taken out of the member and lose their parent link first, so none of them
    // can reach back into this half-destroyed object.
    auto children = std::move(children_);
    for (auto* child : children) {
        child->parent_ = nullptr;
        delete child;
    }
    // Components go here, not with the members: transform_ is declared after components_ and would
    // otherwise be destroyed before them.
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) {
        return;
    }
    // Under an inactive parent only the flag changes, and components hear nothing until the parent
    // becomes active.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was != now) {
        PropagateActivation(now);
    }
}

void SceneObject::PropagateActivation(bool becameActive) {
    // The index loop and the size check on each turn allow a callback to add components, which may
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (becameActive) {
            Runtime::ActivateComponent(c);
        } else {
            c->StopAllTasks();
            Runtime::DeactivateComponent(c);
        }
    }
    // The copy keeps the loop valid when callbacks change the child list. Children switched off
    // themselves are skipped, since their effective state is the same before and after.
    auto children = children_;
    for (auto* child : children) {
        if (child->IsAlive() && child->activeSelf_) {
            child->PropagateActivation(becameActive);
        }
    }
}

// Leaves scene_ set, because SetParent reads it afterwards to put the object among the roots of
// the same scene.
void SceneObject::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
    parent_ = nullptr;
}

// Expects an object that is on no list, and a scene whenever the parent is null. A negative or too
// large index appends.
void SceneObject::Attach(SceneObject* parent, Scene* scene, int index) {
    parent_ = parent;
    auto& list = parent ? parent->children_ : scene->roots_;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        list.push_back(this);
    } else {
        list.insert(list.begin() + index, this);
    }
    SetSceneRecursive(scene);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto* child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) {
        return;
    }
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    // Activity is compared across the move, so components are notified only if the new parent
    // changes it, such as an active object going under an inactive one.
    const bool was = activeInHierarchy();
    Detach();
    Attach(parent, parent ? parent->scene_ : scene_, -1);
    const bool now = activeInHierarchy();
    if (was != now) {
        PropagateActivation(now);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(parent);
        return;
    }
    // World values must be read before the move, while the old parents still define them.
    const Vec3 position = transform_.position();
    const float rotation = transform_.worldRotation();
    const Vec3 scale = transform_.lossyScale();
    SetParent(parent);
    // A refused move, such as one that would make a cycle, leaves the transform untouched.
    if (parent_ == parent) {
        transform_.SetWorldPlacement(position, rotation, scale);
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(fmt::format("Layer {} refused on '{}': layers are 0 to 31", layer, name_));
        return;
    }
    layer_ = layer;
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(list, this);
    // The limit is the list without this object: moving A to 2 in A, B, C clamps against size 2
    // and gives B, C, A. Negative values become 0.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // Takes the first living match on each level and never backtracks, so with two children of
        // the same name the second one's subtree is not searched.
        for (auto* child : current->children_) {
            if (child->IsAlive() && child->name_ == head) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        path = o->name_ + "/" + path;
    }
    return path;
}

Component* SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and the list entry are set before Runtime is told, so callbacks can already find
    // the object and its other components. The component must not be null.
    raw->object_ = this;
    components_.push_back(std::move(component));
    Runtime::OnComponentAdded(raw);
    return raw;
}

}  // namespace engine
