#pragma once
// A marker on a control that a tutorial step may point at: which tutorial and trigger it serves, an
// optional object id, and whether the control is ready to be highlighted. Screens add it in code (Init,
// then SetComponentReady once the control is shown) or templates carry it with initFormAwake.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/tutorial/TutorType.hpp"
#include "framework/tutorial/TutorialEvent.hpp"

#include <cstdint>
#include <functional>
#include <memory>

class SingleActionButton;
namespace engine {
class SceneObject;
template <class T>
class FieldList;
namespace ui {
class RectTransform;
class Slider;
}  // namespace ui
}  // namespace engine

namespace Tutorial {

class TutorialComponent : public engine::Component {
public:
    enum class COMPONENT_TYPE { UNKNOWN = -1, UI_BUTTON = 0, CLICKABLE = 1, SLIDER = 2 };

    TUTOR_TYPE tutorialType = TUTOR_TYPE::UNKNOWN;
    TUTORIAL_EVENT eventType = TUTORIAL_EVENT::NONE;
    int32_t objectId = -1;
    int32_t stepId = -1;
    bool initFormAwake = false;
    bool componentReady = false;
    COMPONENT_TYPE componentType = COMPONENT_TYPE::UNKNOWN;
    engine::Ref<engine::SceneObject> clonePrefabGO;
    engine::Ref<SingleActionButton> buttonComponent;
    engine::Ref<engine::ui::Slider> slider;
    std::function<void()> outerOnClickAction;

    void Awake() override;
    void OnDestroy() override;

    // Registers with the manager and finds the control on this object; nothing without a manager.
    void Init();
    void SetComponentReady() { componentReady = true; }
    // The highlighted copy was tapped: tell the tutorial, then do what the control does (no click sound).
    void OnClicked();
    std::shared_ptr<engine::Sprite> GetItemSprite() const;
    engine::Color GetItemColor() const;
    float GetSliderMaxValue() const;
    engine::ui::RectTransform* RectTransform() const;

    static void DescribeFields(engine::FieldList<TutorialComponent>& f);

    // The marker on control (added when it has none), set for a step of type and event, initialised and
    // ready; nullptr for no control.
    static TutorialComponent* Mark(engine::SceneObject* control, TUTOR_TYPE type, TUTORIAL_EVENT event,
                                   engine::SceneObject* clone, int32_t objectId = -1);
    // Whether row is the position-th of its parent's live children: rows of a rebuilt list destroyed this
    // frame stay in the list until the frame ends, and do not count.
    static bool IsLiveChildAt(const engine::SceneObject* row, size_t position);

private:
    void OnSliderValueChanged(float value);
    engine::Task WaitRelease();

    bool registered_ = false;
    int sliderListener_ = 0;
    engine::TaskHandle releaseWait_;
    bool releaseWaitStarted_ = false;
};

}  // namespace Tutorial
