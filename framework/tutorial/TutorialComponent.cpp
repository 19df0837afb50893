/*
 * Links a control on screen to the tutorial step that points at it. Init registers the marker with
 * the manager and detects a button or slider; once marked ready, it can be highlighted. A tap
 * arrives through OnClicked, a slider drag through OnSliderValueChanged and WaitRelease, which
 * ends in OnClicked too. Both do nothing unless the manager says a tutorial is being processed.
 */
#include "framework/tutorial/TutorialComponent.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace Tutorial {

// componentReady and componentType are not read from the template; they are set at run time.
void TutorialComponent::DescribeFields(engine::FieldList<TutorialComponent>& f) {
    f.Field("tutorialType", &TutorialComponent::tutorialType)
        .Field("eventType", &TutorialComponent::eventType)
        .Field("objectId", &TutorialComponent::objectId)
        .Field("stepId", &TutorialComponent::stepId)
        .Field("initFormAwake", &TutorialComponent::initFormAwake)
        .Field("clonePrefabGO", &TutorialComponent::clonePrefabGO);
}

void TutorialComponent::Awake() {
    if (initFormAwake) {
        Init();
        SetComponentReady();
    }
}

// Undoes what Init did: the manager keeps a pointer to this marker and the slider a callback
// capturing it, and neither may outlive it.
void TutorialComponent::OnDestroy() {
    if (registered_ && TutorialManager::Instance != nullptr) {
        TutorialManager::Instance->RemoveTutorialComponent(this);
    }
    if (auto* s = slider.Get(); s && sliderListener_ != 0) {
        s->onValueChanged.RemoveListener(sliderListener_);
    }
}

// Reuses a marker already on the control, so marking it again only changes its fields and does not
// register it twice.
TutorialComponent* TutorialComponent::Mark(engine::SceneObject* control, TUTOR_TYPE type, TUTORIAL_EVENT event,
                                           engine::SceneObject* clone, int32_t objectId) {
    if (control == nullptr) {
        return nullptr;
    }
    auto* marker = control->GetComponent<TutorialComponent>();
    if (marker == nullptr) {
        marker = control->AddComponent<TutorialComponent>();
    }
    marker->objectId = objectId;
    marker->tutorialType = type;
    marker->eventType = event;
    marker->clonePrefabGO = clone;
    marker->Init();
    marker->SetComponentReady();
    return marker;
}

// With children A (being destroyed), B and C, B is at position 0 and C at 1. A row that is itself
// being destroyed is skipped and gives false.
bool TutorialComponent::IsLiveChildAt(const engine::SceneObject* row, size_t position) {
    const engine::SceneObject* parent = row != nullptr ? row->parent() : nullptr;
    if (parent == nullptr) {
        return false;
    }
    size_t index = 0;
    for (const engine::SceneObject* child : parent->children()) {
        if (!child->IsAlive() || child->destroyRequested()) {
            continue;
        }
        if (child == row) {
            return index == position;
        }
        ++index;
    }
    return false;
}

// May be called repeatedly: registered_ and a non-zero sliderListener_ prevent double registration
// and double subscription. A button takes precedence over a slider; with neither, componentType
// keeps its value.
void TutorialComponent::Init() {
    auto* manager = TutorialManager::Instance;
    if (manager == nullptr) {
        return;
    }
    if (!registered_) {
        manager->AddTutorialComponent(this);
        registered_ = true;
    }
    buttonComponent = GetComponent<SingleActionButton>();
    slider = GetComponent<engine::ui::Slider>();
    if (buttonComponent) {
        componentType = COMPONENT_TYPE::UI_BUTTON;
    } else if (auto* s = slider.Get()) {
        componentType = COMPONENT_TYPE::SLIDER;
        if (sliderListener_ == 0) {
            sliderListener_ = s->onValueChanged.AddListener([this](float v) { OnSliderValueChanged(v); });
        }
    }
}

void TutorialComponent::OnClicked() {
    if (TutorialManager::Instance == nullptr || !TutorialManager::Instance->IsTutorialProcessed()) {
        return;
    }
    // Listeners of the broadcast may destroy this marker, so its members are touched again only if
    // the handle still holds.
    engine::Ref<TutorialComponent> self(this);
    Messenger<TutorialComponent*>::Broadcast(TUTORIAL_EVENT::TUTORIAL_STEP, this);
    if (!self) {
        return;
    }
    if (auto* button = buttonComponent.Get()) {
        button->InvokeAction();
    }
}

void TutorialComponent::OnSliderValueChanged(float value) {
    if (TutorialManager::Instance == nullptr || !TutorialManager::Instance->IsTutorialProcessed()) {
        return;
    }
    Messenger<float>::Broadcast(TUTORIAL_EVENT::ON_SLIDER_VALUE_CHANGED, value);
    // A drag sends many changes; the flag lets only the first one above 0 start the wait for
    // release.
    if (value > 0 && !releaseWaitStarted_) {
        releaseWaitStarted_ = true;
        releaseWait_ = StartTask(WaitRelease());
    }
}

// The step counts as done when no touch is left, not at the first movement.
engine::Task TutorialComponent::WaitRelease() {
    while (engine::Input::touchCount() > 0) {
        co_await engine::NextFrame{};
    }
    OnClicked();
}

namespace {
// Takes the image from the button's target graphic, or from the button's own object if it has no
// target.
const engine::ui::Image* ButtonImage(const SingleActionButton* button) {
    if (!button) {
        return nullptr;
    }
    const engine::ui::Graphic* target = button->targetGraphic();
    const engine::SceneObject* object = target ? target->gameObject() : button->gameObject();
    return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}
}  // namespace

std::shared_ptr<engine::Sprite> TutorialComponent::GetItemSprite() const {
    if (componentType == COMPONENT_TYPE::UI_BUTTON) {
        if (const auto* image = ButtonImage(buttonComponent.Get())) {
            return image->sprite();
        }
    }
    return nullptr;
}

engine::Color TutorialComponent::GetItemColor() const {
    if (componentType == COMPONENT_TYPE::UI_BUTTON) {
        if (const auto* image = ButtonImage(buttonComponent.Get())) {
            return image->color();
        }
    }
    return engine::Color::White();
}

// Returns -1 when there is no slider.
float TutorialComponent::GetSliderMaxValue() const {
    const auto* s = slider.Get();
    return s ? s->maxValue() : -1.0f;
}

engine::ui::RectTransform* TutorialComponent::RectTransform() const {
    return engine::ui::RectTransform::Find(gameObject());
}

}  // namespace Tutorial
