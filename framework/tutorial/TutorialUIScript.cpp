/*
 * Puts one tutorial step on the overlay and turns taps into the step's action or a broadcast
 * event. InitItems sets the text and buttons, InitTargetButton shows either a clone of the
 * marker's control or a sprite copy on the template's own button, and UpdateStepData places the
 * pointer against the result. The panel height and the sprite copy's position are set only at the
 * end of the frame, after which the pointer is placed again from the stored step data. Clones stay
 * under cloneTR until HideItems destroys them.
 */
#include "framework/tutorial/TutorialUIScript.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/ObjectCloner.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cmath>
#include <vector>

namespace Tutorial {

namespace {
constexpr int UI_LAYER = 5;
constexpr int WORLD_UI_LAYER = 10;
// Overlay units per second, as Glide multiplies it by the frame time.
constexpr float GLIDE_SPEED = 400.0f;

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
    if (auto* c = component.Get()) {
        SetShown(c->gameObject(), shown);
    }
}
// Changes only whether the button's image is hit by taps; the button stays active and looks the
// same.
void SetTapsTaken(SingleActionButton* button, bool taken) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject()->GetComponent<engine::ui::Image>()) {
        image->SetRaycastTarget(taken);
    }
}
// A marker drawn on a world-space canvas, or on the layer the overlay keeps for them.
bool OnWorldCanvas(const engine::SceneObject* object) {
    if (object->layer() == WORLD_UI_LAYER) {
        return true;
    }
    // The nearest canvas decides, beginning with the object itself, so a screen-space canvas
    // nested in a world-space one gives false.
    for (const engine::SceneObject* o = object; o != nullptr; o = o->parent()) {
        if (const auto* canvas = o->GetComponent<engine::ui::Canvas>()) {
            return canvas->renderMode() == engine::ui::Canvas::RenderMode::WORLD_SPACE;
        }
    }
    return false;
}
}  // namespace

void TutorialUIScript::Awake() {
    SetShown(skipBtn, false);
    if (auto* skip = skipBtn.Get()) {
        skip->SetOnClick([this] { OnSkipClicked(); });
    }
    if (auto* global = globalBtn.Get()) {
        global->SetOnClick([this] { OnGlobalClicked(); }, false);
    }
    // The template's own button is remembered here because targetButton is pointed at a clone's
    // button in some steps. Comparing the two later tells which kind of target is in use.
    defaultTargetBtn = targetButton;
    if (auto* target = targetButton.Get()) {
        if (auto* image = target->gameObject()->GetComponent<engine::ui::Image>()) {
            image->SetAlphaHitTestMinimumThreshold(1.0f);
        }
        if (auto* graphic = target->targetGraphic()) {
            if (auto* image = graphic->gameObject()->GetComponent<engine::ui::Image>()) {
                image->SetAlphaHitTestMinimumThreshold(1.0f);
            }
        }
    }
    // FitDescription writes both dimensions of the panel, so the designed width has to be saved
    // before its first run.
    if (auto* panel = descParentRT.Get()) {
        descParentRTDefaultWidth = panel->sizeDelta().x;
    }
}

void TutorialUIScript::InitItems(const TutorialStepView& stepView, const TutorialStepData& stepData,
                                 TutorialComponent* tutorComponent,
                                 std::function<void()> onTargetClickAction) {
    // HideItems may have switched the object off after the step before.
    gameObject()->SetActive(true);
    SetShown(descParentRT, !stepView.stepText.empty());
    if (auto* label = descriptionText.Get()) {
        label->SetText(stepView.stepText);
        StartTask(FitDescription());
    }
    SetShown(skipBtn, stepView.canSkip);
    globalAvailable = stepData.globalClick;
    SetShown(nextDescIconGO.Get(), stepData.globalClick);
    SetTapsTaken(globalBtn.Get(), stepData.globalClick);
    // Kept for PlaceCopy, which needs the offsets again once the sprite copy has its final place.
    stepData_ = stepData;
    engine::ui::RectTransform* target = InitTargetButton(tutorComponent, std::move(onTargetClickAction));
    UpdateStepData(stepData, target);
}

engine::Task TutorialUIScript::FitDescription() {
    // The references are looked up after the wait, not before it, since the panel or the label may
    // be destroyed in the meantime.
    co_await engine::EndOfFrame{};
    auto* panel = descParentRT.Get();
    auto* label = descriptionText.Get();
    if (panel != nullptr && label != nullptr) {
        // The panel is the text's height plus a fixed margin: a text 90 units high gives a panel
        // of 200.
        panel->SetSizeDelta({descParentRTDefaultWidth, label->preferredHeight() + 110.0f});
    }
}

engine::Vec3 TutorialUIScript::WorldToOverlay(engine::Vec3 world) {
    const MainCameraScript* camera = MainCameraScript::Instance;
    const engine::Vec3 screen = camera ? camera->WorldToScreen(world) : world;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Without a screen size the divisions below would be by zero, so the screen point goes back
    // unconverted.
    if (width <= 0 || height <= 0) {
        return screen;
    }
    engine::Vec2 canvas = camera ? camera->GetCanvasScalerSize() : engine::Vec2{};
    if (canvas.x <= 0 || canvas.y <= 0) {
        canvas = {float(width), float(height)};  // no UI scaler: overlay units are pixels
    }
    // Moves the origin to the middle of the screen and rescales. On a 1920x1080 screen with a
    // 960x540 canvas, the pixel (1440, 270) becomes (240, -135). The depth passes through
    // unchanged. The halves are whole numbers, so an odd width of 1081 is centred on 540.
    return {(screen.x - float(width / 2)) * canvas.x / float(width),
            (screen.y - float(height / 2)) * canvas.y / float(height), screen.z};
}

float TutorialUIScript::WorldToOverlayScale() {
    const MainCameraScript* camera = MainCameraScript::Instance;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // A scale of 1 stands in whenever the camera or a usable size is missing, which also keeps
    // zero out of the divisor.
    if (camera == nullptr || width <= 0 || height <= 0 || camera->GetCameraSize() <= 0) {
        return 1.0f;
    }
    const float canvasWidth =
        camera->GetCanvasScalerSize().x > 0 ? camera->GetCanvasScalerSize().x : float(width);
    // The camera size counts as half the visible height, so the divisor is the visible width in
    // world units. With size 5 on a 1920x1080 screen that is about 17.78, and a canvas 1920 wide
    // gives 108 overlay units per world unit.
    return canvasWidth / (2.0f * camera->GetCameraSize() * float(width) / float(height));
}

// Sets up what the player taps and returns its rectangle for the pointer to follow, or null if
// there is none. A null marker, a marker without a prefab and a failed clone all end in the branch
// with the template's own button.
engine::ui::RectTransform* TutorialUIScript::InitTargetButton(TutorialComponent* target,
                                                              std::function<void()> onClick) {
    engine::ui::RectTransform* result = nullptr;
    engine::SceneObject* clone = nullptr;
    if (target != nullptr && target->clonePrefabGO) {
        clone = engine::ObjectCloner::Clone(*target->clonePrefabGO.Get(), cloneTR.Get());
    }
    if (clone != nullptr) {
        SetShown(targetImage, false);
        // A control from a world canvas is measured in world units, so its clone is centred, moved
        // and scaled into overlay units. Other clones keep the placement the cloner gave them.
        if (OnWorldCanvas(target->gameObject())) {
            if (auto* rt = engine::ui::RectTransform::Find(clone)) {
                rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rt->SetLocalPosition(WorldToOverlay(target->gameObject()->transform().position()));
                const float scale = WorldToOverlayScale();
                rt->SetLocalScale({scale, scale, 1.0f});
            }
        }
        // The clone's button takes over as the target, and the template's own button stops taking
        // taps so that it cannot catch those meant for the clone.
        if (auto* button = clone->GetComponentInChildren<SingleActionButton>(true)) {
            targetButton = button;
            SetTapsTaken(defaultTargetBtn.Get(), false);
        }
        // The upper limit is taken from the marker itself, as the clone is made from a prefab and
        // not from the control on screen.
        if (target->componentType == TutorialComponent::COMPONENT_TYPE::SLIDER) {
            if (auto* slider = clone->GetComponentInChildren<engine::ui::Slider>(true)) {
                slider->SetMaxValue(target->GetSliderMaxValue());
            }
        }
        result = engine::ui::RectTransform::Find(clone);
    } else {
        // Undoes what a step with a clone leaves behind: a hidden image, a targetButton that
        // points into the clone, and a default button that takes no taps.
        SetShown(targetImage, true);
        targetButton = defaultTargetBtn;
        SetTapsTaken(defaultTargetBtn.Get(), true);
        PlaceSpriteCopy(target);
        if (auto* button = defaultTargetBtn.Get()) {
            result = engine::ui::RectTransform::Find(button->gameObject());
        }
    }
    // These two values serve only the log message below; -1 and 0 mean there is no marker.
    const int stepId = target ? target->stepId : -1;
    const int event = target ? static_cast<int>(target->eventType) : 0;
    // The rectangle is returned even without an action, so the pointer and the panel are still
    // placed.
    if (!onClick) {
        engine::Log::Error(fmt::format("TUTORIAL >>>>>> NULL click action for {}, step: {}", event, stepId));
        return result;
    }
    if (auto* button = targetButton.Get()) {
        // Decided now and captured, because targetButton may point to another button by the time
        // of the tap.
        const bool isDefault = targetButton == defaultTargetBtn;
        button->SetOnClick([this, onClick = std::move(onClick), isDefault] {
            onClick();
            if (isDefault) {
                // The step's action has already run at this point. The copy is then only hidden; a
                // clone is likewise switched off here and destroyed later by HideItems.
                SetShown(targetImage, false);
            } else if (auto* clones = cloneTR.Get(); clones != nullptr && !clones->children().empty()) {
                clones->children().front()->SetActive(false);
            }
        });
    }
    return result;
}

// Makes the template's image look like the marker and starts the task that positions it. The
// position is left to PlaceCopy, at the end of the frame; only the full-screen case is finished
// here. With a null marker the image stays as it was.
void TutorialUIScript::PlaceSpriteCopy(TutorialComponent* target) {
    auto* image = targetImage.Get();
    if (image == nullptr) {
        return;
    }
    auto* rt = engine::ui::RectTransform::Of(image->gameObject());
    if (target == nullptr) {
        return;
    }
    // Anchors in opposite corners with a zero size delta stretch the image over its whole parent,
    // and zero alpha keeps it unseen. No placement task follows, so the pointer is placed once, by
    // InitItems.
    if (target->eventType == TUTORIAL_EVENT::ON_SCREEN_CLICKED) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 0});
        image->SetColor({1, 1, 1, 0});
        image->SetSprite(nullptr);
        return;
    }
    auto sprite = target->GetItemSprite();
    if (!sprite) {
        engine::Log::Error(fmt::format("TUTORIAL >>>>>> Can`t get sprite for {}, step: {}",
                                       static_cast<int>(target->eventType), target->stepId));
        return;
    }
    image->SetColor(target->GetItemColor());
    image->SetSprite(sprite);
    // This size stands for markers in world space. A marker on a screen canvas gets its own
    // rectangle's size below instead, as it may be drawn larger or smaller than its sprite.
    image->SetNativeSize();
    engine::ui::RectTransform* marked = target->RectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (marked != nullptr && !OnWorldCanvas(target->gameObject())) {
        rt->SetPivot(marked->pivot());
        rt->SetSizeDelta({marked->rect().width, marked->rect().height});
        StartTask(PlaceCopy(engine::Ref<TutorialComponent>(target), {1, 1, 1}, false));
    } else if (marked != nullptr) {
        rt->SetPivot(marked->pivot());
        const MainCameraScript* camera = MainCameraScript::Instance;
        // A match value of 1 gives scale 1, 0.5 gives 1.5 and 0 gives 2. A missing camera counts
        // as 1.
        const float scale = 2.0f - (camera ? camera->GetCanvasScalerMatchValue() : 1.0f);
        StartTask(PlaceCopy(engine::Ref<TutorialComponent>(target), {scale, scale, 1}, true));
    } else {
        // A marker without a rectangle is a plain scene object, so its sprite is scaled from world
        // units to overlay units.
        rt->SetPivot({0.5f, 0.5f});
        const float scale = WorldToOverlayScale();
        StartTask(PlaceCopy(engine::Ref<TutorialComponent>(target), {scale, scale, 1}, true));
    }
}

// Takes the marker as a reference held by value: if it is destroyed during the wait, Get() returns
// null and the task ends without touching it.
engine::Task TutorialUIScript::PlaceCopy(engine::Ref<TutorialComponent> target, engine::Vec3 scale,
                                         bool atWorldPosition) {
    co_await engine::EndOfFrame{};
    auto* image = targetImage.Get();
    auto* marker = target.Get();
    if (image == nullptr || marker == nullptr) {
        co_return;
    }
    auto* rt = engine::ui::RectTransform::Of(image->gameObject());
    const engine::Vec3 world = marker->gameObject()->transform().position();
    if (atWorldPosition) {
        rt->SetLocalPosition(WorldToOverlay(world));
    } else if (const engine::SceneObject* parent = image->gameObject()->parent()) {
        // a control on a screen canvas: the same screen point, wherever it is nested
        rt->SetLocalPosition(parent->transform().InverseTransformPoint(world));
    }
    rt->SetLocalScale(scale);
    // The copy has just moved, so the pointer placed by InitItems is out of date. If a clone has
    // become the target during the wait, the pointer belongs to that and is left alone.
    if (targetButton == defaultTargetBtn) {
        UpdateStepData(stepData_, engine::ui::RectTransform::Find(targetButton.Get()->gameObject()));
    }
}

// Can run twice for one step, first from InitItems and then from PlaceCopy, so it must give a
// correct result when repeated. The running glide is stopped first, or two tasks would move the
// same pointer.
void TutorialUIScript::UpdateStepData(const TutorialStepData& data, engine::ui::RectTransform* targetRT) {
    glide_.Stop();
    auto* pointer = pointerRT.Get();
    if (pointer != nullptr) {
        SetShown(pointer->gameObject(), !data.globalClick);
        // With a target, the offset counts from its local position: a target at (100, 50) and an
        // offset of (20, -30) put the pointer at (120, 20). Without one, the offset is itself the
        // anchored position.
        if (targetRT != nullptr) {
            pointer->SetAnchors(targetRT->anchorMin(), targetRT->anchorMax());
            pointer->SetPivot(targetRT->pivot());
            const engine::Vec3 at = targetRT->localPosition();
            pointer->SetLocalPosition({at.x + data.pointerPosition.x, at.y + data.pointerPosition.y, at.z});
        } else {
            pointer->SetAnchoredPosition(data.pointerPosition);
        }
    }
    if (auto* skip = skipBtn.Get()) {
        engine::ui::RectTransform::Of(skip->gameObject())->SetAnchoredPosition(data.skipPosition);
    }
    if (auto* panel = descParentRT.Get()) {
        panel->SetAnchoredPosition(data.descriptionPosition);
    }
    auto* animator = pointerAnimator.Get();
    // globalClick wins over animatedPointer, so no glide starts for a pointer that is hidden.
    if (data.globalClick) {
        if (animator) {
            animator->SetTrigger("Default");
        }
    } else if (data.animatedPointer) {
        if (animator) {
            animator->SetTrigger("Default");
        }
        if (pointer != nullptr) {
            // The glide must use the same coordinates as the placement above: anchored ones from
            // zero without a target, otherwise local ones from the target's position. Both ends
            // are offsets from that base.
            const bool anchored = targetRT == nullptr;
            const engine::Vec3 base = anchored ? engine::Vec3{} : targetRT->localPosition();
            const engine::Vec3 start{base.x + data.pointerPosition.x, base.y + data.pointerPosition.y,
                                     base.z};
            const engine::Vec3 goal{base.x + data.additionalPointerPosition.x,
                                    base.y + data.additionalPointerPosition.y, base.z};
            glide_ = StartTask(Glide(start, goal, anchored));
        }
    } else if (animator) {
        animator->SetTrigger("Click");
    }
}

// Moves the pointer from start to goal, rests, jumps back and repeats. It has no end of its own:
// it runs until the pointer is gone or the task is stopped.
engine::Task TutorialUIScript::Glide(engine::Vec3 start, engine::Vec3 goal, bool anchored) {
    while (true) {
        auto* pointer = pointerRT.Get();
        if (pointer == nullptr) {
            co_return;
        }
        const engine::Vec3 at =
            anchored ? engine::Vec3{pointer->anchoredPosition().x, pointer->anchoredPosition().y, 0}
                     : pointer->localPosition();
        const float dx = goal.x - at.x;
        const float dy = goal.y - at.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Close enough counts as arrived, which also keeps the division by distance below away
        // from zero. If start and goal coincide, each round still waits half a second, so the loop
        // cannot block the frame.
        if (distance <= 0.1f) {
            co_await engine::WaitSeconds{0.5};
            if (auto* p = pointerRT.Get()) {
                anchored ? p->SetAnchoredPosition({start.x, start.y}) : p->SetLocalPosition(start);
            }
            continue;
        }
        // The step never exceeds what is left, so the pointer cannot overshoot. A frame of 0.02 s
        // allows 8 units; with 5 left it moves 5.
        const float step = std::min(distance, static_cast<float>(engine::Time::deltaTime()) * GLIDE_SPEED);
        const engine::Vec3 next{at.x + dx / distance * step, at.y + dy / distance * step, at.z};
        anchored ? pointer->SetAnchoredPosition({next.x, next.y}) : pointer->SetLocalPosition(next);
        co_await engine::NextFrame{};
    }
}

void TutorialUIScript::HideItems(bool setGODisabled) {
    // With false the overlay stays active and is only emptied.
    gameObject()->SetActive(!setGODisabled);
    if (auto* clones = cloneTR.Get()) {
        // The loop walks over a copy, so a change to the child list during destruction cannot
        // upset it.
        const std::vector<engine::SceneObject*> children = clones->children();
        for (engine::SceneObject* child : children) {
            engine::Object::Destroy(child);
        }
    }
    if (auto* image = targetImage.Get()) {
        // The image stays unseen until the next step colours it. The scale has to be reset because
        // the full-screen case sets none and would otherwise keep that of an earlier copy.
        image->SetColor({1, 1, 1, 0});
        engine::ui::RectTransform::Of(image->gameObject())->SetLocalScale({1, 1, 1});
    }
}

void TutorialUIScript::SetGlobalEnabled(bool enabled) {
    if (auto* image = mainGlobalImage.Get()) {
        image->SetRaycastTarget(enabled);
    }
}

void TutorialUIScript::OnSkipClicked() {
    Messenger<>::Broadcast(TUTORIAL_EVENT::ON_SKIP_TUTORIAL_CLICKED);
}

void TutorialUIScript::OnGlobalClicked() {
    // The flag follows the current step's globalClick; in other steps the tap is dropped.
    if (globalAvailable) {
        Messenger<>::Broadcast(TUTORIAL_EVENT::ON_SCREEN_CLICKED);
    }
}

void TutorialUIScript::DescribeFields(engine::FieldList<TutorialUIScript>& f) {
    // The names are the keys under which the fields are described. defaultTargetBtn,
    // descParentRTDefaultWidth and globalAvailable are left out because Awake and InitItems fill
    // them at run time.
    f.Field("skipBtn", &TutorialUIScript::skipBtn)
        .Field("globalBtn", &TutorialUIScript::globalBtn)
        .Field("targetButton", &TutorialUIScript::targetButton)
        .Field("targetImage", &TutorialUIScript::targetImage)
        .Field("mainGlobalImage", &TutorialUIScript::mainGlobalImage)
        .Field("cloneTR", &TutorialUIScript::cloneTR)
        .Field("actionContainerTr", &TutorialUIScript::actionContainerTr)
        .Field("descParentRT", &TutorialUIScript::descParentRT)
        .Field("descriptionText", &TutorialUIScript::descriptionText)
        .Field("nextDescIconGO", &TutorialUIScript::nextDescIconGO)
        .Field("pointerRT", &TutorialUIScript::pointerRT)
        .Field("pointerAnimator", &TutorialUIScript::pointerAnimator);
}

}  // namespace Tutorial
