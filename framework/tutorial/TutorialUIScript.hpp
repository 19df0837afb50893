#pragma once
// The tutorial's overlay, part of every tutorial template: it covers the screen, shows a copy of the
// step's target (its sprite, or a clone of the control) with a pointer and a description panel, and a
// skip button. Tapping the copy does what the real control does and ends the step.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/tutorial/TutorialStepData.hpp"
#include "framework/tutorial/TutorialStepView.hpp"

#include <functional>

class SingleActionButton;
namespace engine {
class Animator;
class SceneObject;
template <class T>
class FieldList;
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Tutorial {

class TutorialComponent;

class TutorialUIScript : public engine::Component {
public:
    engine::Ref<SingleActionButton> skipBtn;
    engine::Ref<SingleActionButton> globalBtn;
    engine::Ref<SingleActionButton> targetButton;
    engine::Ref<SingleActionButton> defaultTargetBtn;
    engine::Ref<engine::ui::Image> targetImage;
    engine::Ref<engine::ui::Image> mainGlobalImage;
    engine::Ref<engine::SceneObject> cloneTR;
    engine::Ref<engine::SceneObject> actionContainerTr;
    engine::Ref<engine::ui::RectTransform> descParentRT;
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::SceneObject> nextDescIconGO;
    float descParentRTDefaultWidth = -1.0f;
    engine::Ref<engine::ui::RectTransform> pointerRT;
    engine::Ref<engine::Animator> pointerAnimator;
    bool globalAvailable = false;

    void Awake() override;

    // Shows one step.
    void InitItems(const TutorialStepView& stepView, const TutorialStepData& stepData,
                   TutorialComponent* tutorComponent, std::function<void()> onTargetClickAction);
    void HideItems(bool setGODisabled);
    void SetGlobalEnabled(bool enabled);
    void OnSkipClicked();
    void OnGlobalClicked();
    engine::SceneObject* GetActionsConatiner() const { return actionContainerTr.Get(); }

    // A world point in overlay units (the map camera's screen position, centred, scaled to the canvas).
    static engine::Vec3 WorldToOverlay(engine::Vec3 world);
    // Overlay units per world unit.
    static float WorldToOverlayScale();

    static void DescribeFields(engine::FieldList<TutorialUIScript>& f);

private:
    engine::ui::RectTransform* InitTargetButton(TutorialComponent* target, std::function<void()> onClick);
    void PlaceSpriteCopy(TutorialComponent* target);
    void UpdateStepData(const TutorialStepData& data, engine::ui::RectTransform* targetRT);
    engine::Task FitDescription();
    engine::Task PlaceCopy(engine::Ref<TutorialComponent> target, engine::Vec3 scale, bool atWorldPosition);
    engine::Task Glide(engine::Vec3 start, engine::Vec3 goal, bool anchored);

    engine::TaskHandle glide_;
    // The step on show, so the pointer can follow a copy placed at the end of the frame.
    TutorialStepData stepData_;
};

}  // namespace Tutorial
