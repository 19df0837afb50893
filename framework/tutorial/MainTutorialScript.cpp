/*
 * Starts the main tutorial from a received view and adds one extra to the inherited step run: at
 * index 20 a panel listing the stages is filled in and shown. InitItems hides that panel and
 * starts the machine, which calls ExecuteStep for each index; the override only picks the extra
 * action and leaves the rest to the base.
 */
#include "framework/tutorial/MainTutorialScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Label.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace Tutorial {

void MainTutorialScript::InitItems(const std::shared_ptr<SingleTutorialView>& view) {
    if (!view) {
        return;
    }
    // Stored before the count check, because CloseTutorial reads the tutorial's kind from it.
    currentView = view;
    if (!StepCountMatches(*view)) {
        CloseTutorial();
        return;
    }
    if (auto* panel = step20ImageGO.Get()) {
        panel->SetActive(false);
    }
    StartTutorial();
}

// The caller's action is dropped: this override chooses its own from stepId, so a retry that comes
// back through the virtual call gets the same one again.
engine::Task MainTutorialScript::ExecuteStep(std::int32_t stepId, std::function<void()>) {
    twentyStepAction = stepId == OVERVIEW_STEP ? std::function<void()>([this] { Init20Step(); }) : nullptr;
    co_await Tutorial::ExecuteStep(stepId, twentyStepAction);
}

void MainTutorialScript::Init20Step() {
    if (auto* close = closeBtn.Get()) {
        close->SetOnClick([this] {
            if (auto* panel = step20ImageGO.Get()) {
                panel->SetActive(false);
            }
        });
    }
    // Keys and captions count from 1, the lists from 0: k = 3 fills stepHeaderText[2] and reads
    // TUTORIAL_MAIN_STEP_3. The description list may be shorter than the header list, hence its
    // own bound.
    for (std::size_t k = 1; k <= stepHeaderText.size(); ++k) {
        const std::string number = std::to_string(k);
        if (auto* header = stepHeaderText[k - 1].Get()) {
            header->SetText(LocalizationHelper::GetLocalizedText("GENERAL_STEP") + " " + number);
        }
        if (k - 1 < stepDescText.size()) {
            if (auto* desc = stepDescText[k - 1].Get()) {
                desc->SetText(LocalizationHelper::GetLocalizedText("TUTORIAL_MAIN_STEP_" + number));
            }
        }
    }
    if (auto* panel = step20ImageGO.Get()) {
        panel->SetActive(true);
    }
}

void MainTutorialScript::DescribeFields(engine::FieldList<MainTutorialScript>& f) {
    f.Inherit<Tutorial>()
        .Field("step20ImageGO", &MainTutorialScript::step20ImageGO)
        .Field("stepHeaderText", &MainTutorialScript::stepHeaderText)
        .Field("stepDescText", &MainTutorialScript::stepDescText)
        .Field("closeBtn", &MainTutorialScript::closeBtn);
}

}  // namespace Tutorial
