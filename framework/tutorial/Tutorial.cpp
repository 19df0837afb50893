/*
 * Runs a tutorial as one task that walks the server's steps by index. ProcessTutorial awaits
 * ExecuteStep for each; that finds the marker, sets up the overlay and then polls waitTrigger
 * until OnStepTriggerExecuted clears it. The server's step and the template's record at the same
 * index describe the same step, so both lists must have equal length. startFromStep holds the
 * index in progress, which lets the task be stopped and started again further on. Closing sets
 * closed_, stops the task, tells the manager and destroys the object.
 */
#include "framework/tutorial/Tutorial.hpp"

#include "core/bus/Messenger.hpp"
#include "core/startup/SCENE.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/tutorial/TutorialBuffer.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"
#include "framework/tutorial/TutorialParent.hpp"
#include "framework/tutorial/TutorialUIScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace Tutorial {

void Tutorial::Awake() {
    Messenger<bool>::AddListener(
        POPUP_EVENT::SCENE_LOADING, [this](bool loading) { OnSceneLoading(loading); }, gameObject());
    Messenger<>::AddListener(
        POPUP_EVENT::SCENE_LOADED, [this] { OnSceneLoaded(); }, gameObject());
    Messenger<>::AddListener(
        TUTORIAL_EVENT::ON_SKIP_TUTORIAL_CLICKED, [this] { SkipTutorial(); }, gameObject());
    if (auto* next = nextStepBtn.Get()) {
        next->SetOnClick([this] { OnNextStepClicked(); });
    }
    // An overlay already set on the template wins; the shared one is made only when there is none.
    if (!tutorialUI && overlayPrefab) {
        if (engine::SceneObject* overlay =
                engine::TemplateLoader::Instantiate(*overlayPrefab, gameObject())) {
            tutorialUI = overlay->GetComponent<TutorialUIScript>();
        }
    }
    // shown by the first step
    if (auto* ui = tutorialUI.Get()) {
        ui->gameObject()->SetActive(false);
    }
}

// A view without a list counts as 0 steps, so it matches only a template without records.
bool Tutorial::StepCountMatches(const SingleTutorialView& view) const {
    if (view.StepCount() == static_cast<int>(tutorialStepData.size())) {
        return true;
    }
    engine::Log::Error("Wrong tutorial steps count!");
    return false;
}

// Does nothing while the machine runs, so a second call cannot start the steps twice.
void Tutorial::StartTutorial() {
    if (!machine_.IsRunning()) {
        machine_ = StartTask(ProcessTutorial());
    }
}

// Tells the manager which event and popup the given step expects. An index past the records, such
// as the one after the last step, resets the expectation to NONE.
void Tutorial::SetExpectedFor(std::int32_t stepId) {
    auto* manager = TutorialManager::Instance;
    if (manager == nullptr) {
        return;
    }
    if (stepId >= 0 && stepId < static_cast<std::int32_t>(tutorialStepData.size())) {
        manager->SetExpectedEvent(tutorialStepData[stepId].expectedEvent,
                                  tutorialStepData[stepId].expectedPopupType);
    } else {
        manager->SetExpectedEvent(TUTORIAL_EVENT::NONE, {});
    }
}

// A startFromStep of 0 or more wins over the view's start. With startFromStep -1, startFromStepId
// 3 and 5 steps, indexes 3 and 4 run and the tutorial then closes; a start at or past the count
// runs no step and closes at once.
engine::Task Tutorial::ProcessTutorial() {
    const std::int32_t current =
        startFromStep >= 0 ? startFromStep : (currentView ? currentView->startFromStepId : 0);
    co_await engine::NextFrame{};
    if (current < 0) {
        engine::Log::Error(fmt::format("Tutorial start step {} refused: the tutorial is closed", current));
        CloseTutorial();
        co_return;
    }
    SetExpectedFor(current);
    for (std::int32_t i = current; i < StepCount() && !closed_; ++i) {
        // Recorded before the step runs, since OnNextStepClicked counts on from it.
        startFromStep = i;
        co_await ExecuteStep(i, nullptr);
    }
    if (!closed_) {
        CloseTutorial();
    }
}

// The object id must be equal here, -1 included, whereas OnStepTriggerExecuted takes a negative
// expected id as any object. The first match in the manager's order is used.
TutorialComponent* Tutorial::FindMarker() const {
    for (TutorialComponent* marker : tutorialComponents) {
        if (marker != nullptr && marker->eventType == expectedTrigger &&
            marker->objectId == expectedObjectId) {
            return marker;
        }
    }
    return nullptr;
}

engine::Task Tutorial::ExecuteStep(std::int32_t stepId, std::function<void()> additionalInitAction) {
    if (stepId < 0 || stepId >= static_cast<std::int32_t>(tutorialStepData.size()) || stepId >= StepCount()) {
        engine::Log::Error(fmt::format("No step data for tutorial step {}: the tutorial is closed", stepId));
        CloseTutorial();
        co_return;
    }
    // Both are copied, so the step keeps its own values across the suspensions that follow.
    const TutorialStepData data = tutorialStepData[stepId];
    const TutorialStepView step = (*currentView->steps)[stepId];
    // Armed before the marker is looked for: a matching trigger that arrives early already clears
    // waitTrigger, and the wait further down then ends at once.
    waitTrigger = true;
    expectedTrigger = data.expectedEvent;
    expectedObjectId = data.objectId;

    // An empty or unknown scene name is logged but does not end the step; the marker search then
    // starts without waiting for a scene.
    if (step.stepScene.empty()) {
        engine::Log::Error("No scene needed");
    } else if (SCENE* scene = SCENE::TryGet(step.stepScene)) {
        while (SCENE::Current() != scene) {
            co_await engine::EndOfFrame{};
        }
    } else {
        engine::Log::Error("Can`t get scene!");
    }

    engine::Ref<TutorialComponent> marker;
    // The clock starts after the scene wait, so a slow scene switch does not use up
    // markerWaitSeconds.
    const double searchStart = engine::Time::time();
    while (true) {
        // The list is fetched again on every pass because it holds raw pointers and markers come
        // and go between frames.
        tutorialComponents = TutorialManager::Instance != nullptr
                                 ? TutorialManager::Instance->GetTutorialData(currentView->tutorType)
                                 : std::vector<TutorialComponent*>{};
        marker = FindMarker();
        tutorialComponents.clear();  // only the marker is kept past this frame
        if (marker) {
            break;
        }
        // Tested after the search, so a marker found on the very pass that reaches the limit still
        // counts.
        if (markerWaitSeconds > 0 && engine::Time::time() - searchStart >= markerWaitSeconds) {
            engine::Log::Error(
                fmt::format("TUTORIAL >>> No marker {} : {} for step {}: the tutorial is closed",
                            static_cast<int>(expectedTrigger), expectedObjectId, stepId));
            CloseTutorial();
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
    co_await engine::NextFrame{};
    // Ends either because the marker is ready or because it is gone; the check after the loop
    // tells the two apart.
    while (marker && !marker->componentReady) {
        co_await engine::NextFrame{};
    }
    // The retry goes through the virtual ExecuteStep, so an override runs again and the search
    // gets a fresh time limit.
    if (!marker) {
        // the control went away before it was ready: look for it again
        co_await ExecuteStep(stepId, std::move(additionalInitAction));
        co_return;
    }

    TutorialUIScript* ui = tutorialUI.Get();
    if (ui != nullptr) {
        ui->InitItems(step, data, marker.Get(), GetTutorialClickAction(marker.Get(), data));
    }
    // Runs once the overlay has been given this step's content, and before the wait for the
    // player.
    if (additionalInitAction) {
        additionalInitAction();
    }
    if (ui != nullptr) {
        ui->SetGlobalEnabled(data.globalClick ||
                             marker->componentType == TutorialComponent::COMPONENT_TYPE::CLICKABLE);
    }
    if (TutorialParent* host = TutorialParent::Current()) {
        host->SetGraphicRaycasterEnabled(true);
    }

    while (waitTrigger) {
        co_await engine::EndOfFrame{};
    }

    const bool hasNext = stepId + 1 < StepCount();
    // Read again because the overlay may have been destroyed during the wait.
    if (ui = tutorialUI.Get(); ui != nullptr) {
        bool keepShown = false;
        if (hasNext) {
            const TutorialStepView& next = (*currentView->steps)[stepId + 1];
            // The overlay is kept between steps only if both are in the same scene and both have
            // text. If step 4 has text and step 5 in that scene has none, keepShown is false and
            // HideItems gets true.
            keepShown = next.stepScene == step.stepScene && !next.stepText.empty() && !step.stepText.empty();
        }
        ui->HideItems(!keepShown);
    }
    SetExpectedFor(stepId + 1);
    if (ui != nullptr) {
        ui->SetGlobalEnabled(false);
    }
    TutorialBuffer::SendStepCompleted(static_cast<int>(currentView->tutorType), stepId);
}

// The returned action holds a weak handle, not the raw pointer, and reads it twice:
// outerOnClickAction may destroy the marker, in which case OnClicked is left out.
std::function<void()> Tutorial::GetTutorialClickAction(TutorialComponent* component,
                                                       const TutorialStepData&) {
    engine::Ref<TutorialComponent> target(component);
    return [target] {
        if (auto* marker = target.Get()) {
            if (marker->outerOnClickAction) {
                marker->outerOnClickAction();
            }
        }
        if (auto* marker = target.Get()) {
            marker->OnClicked();
        }
    };
}

// Ends the current step's wait when the component has the expected event, this tutorial's kind and
// a fitting object id. A wrong kind is logged first and rejected only after the event check, so
// one call can log both mismatches.
void Tutorial::OnStepTriggerExecuted(TutorialComponent* component) {
    if (component == nullptr || !currentView) {
        return;
    }
    const TUTOR_TYPE kind = currentView->tutorType;
    if (component->tutorialType != kind) {
        engine::Log::Warning(fmt::format("TUTORIAL >>> Wrong tutor type: {}. Expected: {}",
                                         static_cast<int>(component->tutorialType), static_cast<int>(kind)));
    }
    if (component->eventType != expectedTrigger) {
        engine::Log::Warning(fmt::format("TUTORIAL: >>> Wrong trigger event type: {}. Expected: {}",
                                         static_cast<int>(component->eventType),
                                         static_cast<int>(expectedTrigger)));
        return;
    }
    if (component->tutorialType != kind) {
        return;
    }
    if (expectedObjectId < 0 || expectedObjectId == component->objectId) {
        // Clearing the expectation along with the flag means a repeat of the same event is refused
        // until the next step sets its own.
        waitTrigger = false;
        expectedTrigger = TUTORIAL_EVENT::NONE;
        expectedObjectId = -1;
    }
}

// The action runs first, while the tutorial and its object are still in place.
void Tutorial::CloseTutorial(const std::function<void()>& action) {
    if (action) {
        action();
    }
    CloseTutorial();
}

void Tutorial::CloseTutorial() {
    // Set first, because ProcessTutorial tests it after each step to leave its loop and not close
    // a second time.
    closed_ = true;
    machine_.Stop();
    if (auto* manager = TutorialManager::Instance) {
        manager->DestroyTutorial(currentView ? currentView->tutorType : TUTOR_TYPE::UNKNOWN);
    }
    // a template moved out of its host (a scene switch) is not the host's to destroy
    engine::Object::Destroy(gameObject());
}

// Reports the last index as passed, without the ones before it: with 12 steps it sends 11.
void Tutorial::SkipTutorial() {
    if (!currentView) {
        return;
    }
    TutorialBuffer::SendStepCompleted(static_cast<int>(currentView->tutorType), StepCount() - 1);
    CloseTutorial();
}

// Abandons the running step and restarts the machine one index on. The abandoned step is not
// reported, since its task stops before SendStepCompleted. From the last step the new index equals
// the count, so the machine just closes the tutorial.
void Tutorial::OnNextStepClicked() {
    if (!machine_.IsRunning()) {
        return;
    }
    machine_.Stop();
    startFromStep += 1;
    machine_ = StartTask(ProcessTutorial());
}

// The manager's object becomes the parent for the switch; OnSceneLoaded hands the tutorial to the
// new scene's host.
void Tutorial::OnSceneLoading(bool loading) {
    if (loading && TutorialManager::Instance != nullptr) {
        gameObject()->SetParent(TutorialManager::Instance->gameObject());
    }
}

void Tutorial::OnSceneLoaded() {
    TutorialParent* host = TutorialParent::Instance();
    // A host that already has a prefab address or already holds this object is left alone.
    if (host == nullptr || !host->prefabUrl.empty() || host->obj.Get() == gameObject()) {
        return;
    }
    host->View = currentView;
    host->SetPrefabFromOther(gameObject(), currentView ? currentView->tutorialUrl : std::string());
    // the gate may have found no host during the switch and gone idle; the tutorial runs on
    if (auto* manager = TutorialManager::Instance; manager != nullptr && currentView) {
        manager->SetTutorialProcessed(true);
    }
}

void Tutorial::DescribeFields(engine::FieldList<Tutorial>& f) {
    f.Custom("tutorialStepData",
             [](Tutorial& t, const boost::json::value& value, engine::FieldContext& context) {
                 // Emptied first, so reading the field again replaces the records instead of
                 // adding to them. Their order is the step order.
                 t.tutorialStepData.clear();
                 engine::fields::ForEachRecord(value, "step data", [&](const boost::json::object& record) {
                     TutorialStepData d;
                     using engine::fields::ReadKey;
                     ReadKey(record, "skipPosition", d.skipPosition, context);
                     ReadKey(record, "descriptionPosition", d.descriptionPosition, context);
                     ReadKey(record, "pointerPosition", d.pointerPosition, context);
                     ReadKey(record, "additionalPointerPosition", d.additionalPointerPosition, context);
                     ReadKey(record, "animatedPointer", d.animatedPointer, context);
                     ReadKey(record, "globalClick", d.globalClick, context);
                     ReadKey(record, "expectedEvent", d.expectedEvent, context);
                     ReadKey(record, "objectId", d.objectId, context);
                     ReadKey(record, "expectedPopupType", d.expectedPopupType, context);
                     t.tutorialStepData.push_back(d);
                 });
             })
        .Field("nextStepBtn", &Tutorial::nextStepBtn)
        .Field("tutorialUI", &Tutorial::tutorialUI)
        .Field("overlayPrefab", &Tutorial::overlayPrefab)
        .Field("markerWaitSeconds", &Tutorial::markerWaitSeconds);
}

}  // namespace Tutorial
