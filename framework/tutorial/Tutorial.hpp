#pragma once
// The step engine that every tutorial template's script derives from. The step machine runs the server's
// steps in order from the view's start: each waits for its scene, then for the marker it targets to be
// registered and ready, shows it through the overlay, waits for the player to use it and reports it
// (TUTORIAL_STEP_PASSED). The machine is a task of this script, whose object goes under the manager while
// a scene switches and is adopted by the next scene's host, so a tutorial survives the switch.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/tutorial/AbstractTutorial.hpp"
#include "framework/tutorial/TutorialEvent.hpp"
#include "framework/tutorial/TutorialStepData.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SingleActionButton;
namespace engine {
class Template;
template <class T>
class FieldList;
}  // namespace engine

namespace Tutorial {

class TutorialUIScript;

class Tutorial : public AbstractTutorial {
public:
    // One per server step.
    std::vector<TutorialStepData> tutorialStepData;
    engine::Ref<SingleActionButton> nextStepBtn;
    engine::Ref<TutorialUIScript> tutorialUI;
    // The overlay every tutorial template shares, made under the script when tutorialUI is not set.
    std::shared_ptr<engine::Template> overlayPrefab;
    // A step whose marker has not shown up by then closes the tutorial (0: wait for ever), so a step
    // naming a marker that no screen registers does not hold the popup queue.
    float markerWaitSeconds = 20.0f;

    std::shared_ptr<SingleTutorialView> currentView;
    TUTORIAL_EVENT expectedTrigger = TUTORIAL_EVENT::NONE;
    std::int32_t expectedObjectId = -1;
    bool waitTrigger = true;
    std::vector<TutorialComponent*> tutorialComponents;
    // -1: start from the view's startFromStepId.
    std::int32_t startFromStep = -1;

    void Awake() override;

    void OnBackButton() override {}
    void OnStepTriggerExecuted(TutorialComponent* component) override;
    virtual void CloseTutorial(const std::function<void()>& action);
    virtual void CloseTutorial();
    // One step as a task (scripts may wrap it).
    virtual engine::Task ExecuteStep(std::int32_t stepId, std::function<void()> additionalInitAction);
    // What tapping the highlighted copy does.
    virtual std::function<void()> GetTutorialClickAction(TutorialComponent* component,
                                                         const TutorialStepData& stepData);

    void StartTutorial();
    engine::Task ProcessTutorial();
    void SkipTutorial();
    void OnNextStepClicked();
    void OnSceneLoading(bool loading);
    void OnSceneLoaded();

    bool IsRunning() const { return machine_.IsRunning(); }
    // The template's records match the server's steps (logs "Wrong tutorial steps count!" otherwise).
    bool StepCountMatches(const SingleTutorialView& view) const;

    static void DescribeFields(engine::FieldList<Tutorial>& f);

private:
    void SetExpectedFor(std::int32_t stepId);
    TutorialComponent* FindMarker() const;
    int StepCount() const { return currentView ? currentView->StepCount() : 0; }

    engine::TaskHandle machine_;
    bool closed_ = false;
};

}  // namespace Tutorial
