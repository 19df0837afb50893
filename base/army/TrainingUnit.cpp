/*
 * Fills one row with a trainable unit and turns a click on it into a request for that unit.
 * InitItems may run again on the same row: it renews the picture, progress and requirement but
 * binds the click once. blocked_ carries the requirement from InitItems to OnClick.
 */
#include "base/army/TrainingUnit.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "base/army/TrainingEvent.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

namespace Army {

void TrainingUnit::DescribeFields(engine::FieldList<TrainingUnit>& f) {
    f.Field("image", &TrainingUnit::image)
        .Field("btn", &TrainingUnit::btn)
        .Field("trainingProgress", &TrainingUnit::trainingProgress)
        .Field("requirementParent", &TrainingUnit::requirementParent)
        .Field("requirementText", &TrainingUnit::requirementText)
        .Field("requirementTemplate", &TrainingUnit::requirementTemplate);
}

// Searches the row's own object only for references that are still unset, so assigned ones win.
void TrainingUnit::Awake() {
    if (!image) {
        image = gameObject()->GetComponent<ComponentSpriteScript>();
    }
    if (!btn) {
        btn = gameObject()->GetComponent<SingleActionButton>();
    }
}

void TrainingUnit::InitItems(TrainingUnitView view) {
    unitId = view.id;
    armyType = view.armyType;
    // The tutorial marker is added from the picture's callback; with an empty url neither the load
    // nor the marker happens here.
    if (auto* picture = image.Get(); picture != nullptr && !view.url.empty()) {
        picture->SetUrl(view.url, [this] { AddTutorialMarker(); });
    }
    if (auto* progress = trainingProgress.Get()) {
        progress->SetProgress(view.progressView);
    }
    // One binding is enough, because OnClick reads unitId and armyType at the time of the click
    // and so follows later views.
    if (!init) {
        Ui::Bind(btn.Get(), [this] { OnClick(); });
        init = true;
    }
    const bool required = !view.requirement.empty();
    blocked_ = required;
    if (required) {
        Ui::SetText(requirementText.Get(), CompositeFormat::Format(requirementTemplate, view.requirement));
    }
    Ui::SetActive(requirementParent.Get(), required);
    Ui::SetInteractable(btn.Get(), !required);
}

void TrainingUnit::AddTutorialMarker() {
    auto* button = btn.Get();
    if (button != nullptr && Tutorial::TutorialComponent::IsLiveChildAt(gameObject(), 0)) {
        Tutorial::TutorialComponent::Mark(button->gameObject(), Tutorial::TUTOR_TYPE::MAIN,
                                          Tutorial::TUTORIAL_EVENT::ON_ARMY_UNIT_TRAINING_SELECTED, gameObject());
    }
}

void TrainingUnit::OnClick() {
    if (blocked_) {
        return;  // the science comes first
    }
    // The close message goes out before the request, so the army window is told to close before
    // the unit is asked for.
    Messenger<>::Broadcast(TRAINING_EVENT::CLOSE_TRAINING_POPUP);
    ArmyBuffer::GetSingleArmyUnit(unitId, armyType);
}

}  // namespace Army
