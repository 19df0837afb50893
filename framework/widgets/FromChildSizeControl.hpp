#pragma once
// Keeps this rectangle at the size of one of its children (or of another rectangle), per axis, plus a
// delta: once per frame at the end of the frame while started, or a single time.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
template <class T>
class FieldList;
}

class FromChildSizeControl : public engine::Component {
public:
    enum class ControlType { WIDTH = 0, HEIGHT = 1, BOTH = 2 };

    int fromChildId = 0;
    // Followed instead of the child when set.
    engine::Ref<engine::ui::RectTransform> other;
    ControlType control = ControlType::BOTH;
    engine::Vec2 delta;
    bool startFromAwake = true;
    bool started = false;
    // Design-time switch: the size is also set every frame outside the follow.
    bool updateInEditMode = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StartControl(int childId, ControlType controlType, engine::Vec2 delta, bool stopAfterFirstUpdate);
    void StopControl();
    void SetChildId(int childId) { fromChildId = childId; }
    void SetControlType(ControlType controlType) { control = controlType; }
    bool isFollowing() const { return followTask_.IsRunning(); }

    static void DescribeFields(engine::FieldList<FromChildSizeControl>& f);

private:
    engine::Task Follow();
    void StartFollow();
    // One pass; false (with the error line) when the child to follow does not exist.
    bool ApplySize();

    bool stopAfterFirstUpdate_ = false;
    engine::TaskHandle followTask_;
};
