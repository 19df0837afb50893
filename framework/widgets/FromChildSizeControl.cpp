/*
 * Keeps its own rectangle as large as a child, or another given rectangle, plus a delta on the
 * chosen axes. StartControl stores the settings and starts a task that applies the size at the end
 * of each frame. The started flag says that following is wanted, while followTask_ says whether it
 * is running; OnEnable compares the two to resume after a deactivation.
 */
#include "framework/widgets/FromChildSizeControl.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

void FromChildSizeControl::DescribeFields(engine::FieldList<FromChildSizeControl>& f) {
    f.Field("fromChildId", &FromChildSizeControl::fromChildId).Field("other", &FromChildSizeControl::other);
    f.Field("control", &FromChildSizeControl::control).Field("delta", &FromChildSizeControl::delta);
    f.Field("startFromAwake", &FromChildSizeControl::startFromAwake);
    f.Field("updateInEditMode", &FromChildSizeControl::updateInEditMode);
}

void FromChildSizeControl::Awake() {
    if (startFromAwake) {
        StartControl(fromChildId, control, delta, false);
    }
}

void FromChildSizeControl::OnEnable() {
    // The follow ended with the object's deactivation; it comes back as a continuous one.
    if (started && !followTask_.IsRunning()) {
        stopAfterFirstUpdate_ = false;
        StartFollow();
    }
}

void FromChildSizeControl::Update() {
    // The first failure switches this off, so a missing child is not logged again on every update.
    if (updateInEditMode && !ApplySize()) {
        updateInEditMode = false;
    }
}

void FromChildSizeControl::StartControl(int childId, ControlType controlType, engine::Vec2 sizeDelta,
                                        bool stopAfterFirstUpdate) {
    fromChildId = childId;
    control = controlType;
    delta = sizeDelta;
    stopAfterFirstUpdate_ = stopAfterFirstUpdate;
    started = true;
    // A follow already running reads the new settings from the fields on its next pass. On an
    // inactive object only the flag is set, and OnEnable starts the task later.
    if (!followTask_.IsRunning() && gameObject() != nullptr && gameObject()->activeInHierarchy()) {
        StartFollow();
    }
}

void FromChildSizeControl::StopControl() {
    started = false;
    StopTask(followTask_);
    followTask_ = {};
}

void FromChildSizeControl::StartFollow() {
    followTask_ = StartTask(Follow());
}

engine::Task FromChildSizeControl::Follow() {
    while (started) {
        co_await engine::EndOfFrame{};
        // StopControl may have been called during the wait.
        if (!started) {
            break;
        }
        // Here started stays true, so the follow is tried again when the object is next enabled.
        if (!ApplySize()) {
            break;
        }
        if (stopAfterFirstUpdate_) {
            started = false;
        }
    }
}

bool FromChildSizeControl::ApplySize() {
    engine::ui::RectTransform* followed = other.Get();
    if (followed == nullptr) {
        // A negative index is only meaningful with another rectangle; on its own it names no child.
        engine::SceneObject* child = fromChildId >= 0 ? gameObject()->GetChild(size_t(fromChildId)) : nullptr;
        if (child == nullptr) {
            engine::Log::Error("Can`t find child");
            return false;
        }
        followed = engine::ui::RectTransform::Of(child);
    }
    auto* own = engine::ui::RectTransform::Of(gameObject());
    // The delta goes on the followed axes only: on the other one it would grow the size every frame.
    const engine::Vec2 target = followed->size() + delta;
    // Starting from its own size leaves an axis that is not followed unchanged. With WIDTH, a
    // followed size of 200x50 and a delta of (10, 20), the width becomes 210 and the height stays.
    engine::Vec2 size = own->size();
    if (control != ControlType::HEIGHT) {
        size.x = target.x;
    }
    if (control != ControlType::WIDTH) {
        size.y = target.y;
    }
    own->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::HORIZONTAL, size.x);
    own->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::VERTICAL, size.y);
    return true;
}
