#pragma once
// What a pointer event tells its handler. One record lives per finger from press to release.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    enum class InputButton { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

    int pointerId = 0;
    InputButton button = InputButton::LEFT;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since the last frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<SceneObject> pointerEnter;           // the object the pointer is over (its handler)
    Ref<SceneObject> pointerPress;           // the object that took the press
    Ref<SceneObject> rawPointerPress;        // what was hit at the press
    Ref<SceneObject> pointerDrag;            // the object that takes the drag
    Ref<SceneObject> pointerCurrentRaycast;  // what the pointer hits now
    Ref<SceneObject> pointerPressRaycast;    // what the pointer hit at the press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine::ui
