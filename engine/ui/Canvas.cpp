/*
 * Enters the canvas in CanvasSystem's list while it is enabled and takes it out again when
 * disabled. Questions about its place in the tree are answered by walking the parents on each
 * call, so moving an object needs no update here. The remaining settings are plain values that
 * CanvasSystem and CanvasScaler read.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"

namespace engine::ui {

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

Camera* Canvas::eventCamera() const {
    if (Camera* c = worldCamera_.Get()) {
        return c;
    }
    return Camera::main();
}

bool Canvas::isRootCanvas() const {
    const SceneObject* o = gameObject();
    if (!o) {
        return true;
    }
    for (const SceneObject* p = o->parent(); p; p = p->parent()) {
        // Any Canvas component above counts, even a disabled one.
        if (p->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    const SceneObject* o = gameObject();
    // Does not stop at the first canvas found: for C inside B inside A, root becomes B and then A.
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

void Canvas::OnEnable() {
    // Asked for before registering, because layout and drawing work through the canvas's rect.
    rectTransform();
    CanvasSystem::Register(this);
}

void Canvas::OnDisable() {
    CanvasSystem::Unregister(this);
}

void Canvas::CollectParts(UiParts& parts) {
    parts.canvas = this;
}

void Canvas::DescribeFields(FieldList<Canvas>& f) {
    f.Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("sortingLayerName", &Canvas::sortingLayerName_)
        .Field("raycaster", &Canvas::raycasterEnabled_)
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
}

}  // namespace engine::ui
