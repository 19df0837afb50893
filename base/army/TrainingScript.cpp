/*
 * Runs a window that shows one army at a time. InitItems takes a full view, wires the tabs and
 * message listeners on its first call, then hands the view to UpdateItems and starts the total
 * countdown. Pushed views enter at UpdateItems directly and leave the countdown alone. Tab clicks,
 * a hero change and the boost button change nothing on screen themselves: they send requests
 * through ArmyBuffer. armyType decides which views are accepted, so it has to be set before
 * UpdateItems runs.
 */
#include "base/army/TrainingScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "base/army/TrainingBoostScript.hpp"
#include "base/army/TrainingEvent.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/text/CompositeFormat.hpp"

namespace Army {

// timerVisualizer is not listed here, because SetTotalProgress fills it at run time.
void TrainingScript::DescribeFields(engine::FieldList<TrainingScript>& f) {
    using S = TrainingScript;
    f.Field("tabs", &S::tabs)
        .Field("armyBalance", &S::armyBalance)
        .Field("armyBalanceTemplate", &S::armyBalanceTemplate)
        .Field("currentArmyContent", &S::currentArmyContent)
        .Field("currentArmyUnitPrefab", &S::currentArmyUnitPrefab)
        .Field("trainingUnitsContent", &S::trainingUnitsContent)
        .Field("trainingUnitPrefab", &S::trainingUnitPrefab)
        .Field("armyHero", &S::armyHero)
        .Field("totalTimeParent", &S::totalTimeParent)
        .Field("totalTime", &S::totalTime)
        .Field("trainingBoost", &S::trainingBoost)
        .Field("trainingBoostPrefab", &S::trainingBoostPrefab)
        .Field("closeButton", &S::closeButton)
        .Field("parentButton", &S::parentButton);
}

// Both closing buttons and the CLOSE_TRAINING_POPUP message end in the same ClosePopup, whose
// closed_ flag absorbs repeated calls.
void TrainingScript::Awake() {
    StatActionStatic::Send(STAT_ACTION::OPEN_ARMY_WINDOW);
    Ui::Bind(trainingBoost.Get(), [this] { GetTrainingBoost(); });
    Ui::Bind(closeButton.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentButton.Get(), [this] { ClosePopup(); });
}

// Must run once per window: a second run would register the listeners again. InitItems ensures
// this with its init flag.
void TrainingScript::FirstInit(ARMY_TYPE shown) {
    if (auto* group = tabs.Get()) {
        group->SetOnTabClickedActions(
            {{static_cast<std::int32_t>(ARMY_TYPE::OFFENCE), [] { ArmyBuffer::GetArmy(ARMY_TYPE::OFFENCE); }},
             {static_cast<std::int32_t>(ARMY_TYPE::DEFENCE),
              [] { ArmyBuffer::GetArmy(ARMY_TYPE::DEFENCE); }}},
            static_cast<std::int32_t>(shown), false);
    }
    // The callbacks below hold a bare this, so they must not outlive the window; its scene object
    // is passed along as their owner.
    auto* owner = gameObject();
    Messenger<>::AddListener(
        TRAINING_EVENT::CLOSE_TRAINING_POPUP, [this] { ClosePopup(); }, owner);
    // The result of UpdateItems is dropped here, so a push for the other army is ignored without a
    // trace.
    Messenger<std::shared_ptr<TrainingView>>::AddListener(
        ARMY_COMMAND::UPDATE_ARMY, [this](const std::shared_ptr<TrainingView>& view) { UpdateItems(view); },
        owner);
    Messenger<bool>::AddListener(
        ARMY_COMMAND::REMOVE_HERO, [this](bool changed) { OnChangeHero(changed); }, owner);
    Messenger<std::shared_ptr<TrainingBoostView>>::AddListener(
        ARMY_COMMAND::TRAINING_BOOST,
        [this](const std::shared_ptr<TrainingBoostView>& view) { OnTrainingBoost(view); }, owner);
}

void TrainingScript::InitItems(const std::shared_ptr<TrainingView>& view) {
    currentView = view;
    // Compared before armyType is overwritten, or it would always be false. With OFFENCE shown, a
    // DEFENCE view gives true and another OFFENCE view gives false.
    newTab = view->armyType != armyType;
    armyType = view->armyType;
    if (!init) {
        FirstInit(armyType);
    } else if (auto* group = tabs.Get(); group != nullptr && newTab) {
        // Needed only when the army changed on a later call; on the first one FirstInit has
        // already passed the shown tab to the group.
        group->SetButtonActive(static_cast<std::int32_t>(armyType), false);
    }
    // The army check inside UpdateItems passes here, since armyType was just taken from this same
    // view.
    if (UpdateItems(view)) {
        SetTotalProgress(view->totalTimeLeft);
    }
    // Cleared so that later pushes, which skip InitItems, refresh the rows as the same tab.
    newTab = false;
    init = true;
}

bool TrainingScript::UpdateItems(const std::shared_ptr<TrainingView>& view) {
    if (!view) {
        engine::Log::Warning("Army window: an update without a view");
        return false;
    }
    if (view->armyType != armyType) {
        return false;
    }
    // A negative balance is logged but still displayed, and the rest of the view is applied as
    // usual.
    if (view->currentArmyBalance < 0 || view->maxArmyBalance < 0) {
        engine::Log::Warning("Army window: a negative army balance " +
                             std::to_string(view->currentArmyBalance) + "/" +
                             std::to_string(view->maxArmyBalance));
    }
    // With the default template, a balance of 30 and a maximum of 50 read "30/50".
    Ui::SetText(armyBalance.Get(),
                CompositeFormat::Format(armyBalanceTemplate, view->currentArmyBalance, view->maxArmyBalance));
    if (auto* hero = armyHero.Get()) {
        // a view without a hero still belongs to this army: the hero slot asks for its list
        hero->armyType = armyType;
        hero->Init(view->heroView);
    }
    armyUnitsCache.Refresh(currentArmyContent.Get(), currentArmyUnitPrefab, view->armyUnits, newTab);
    trainingUnitsCache.Refresh(trainingUnitsContent.Get(), trainingUnitPrefab, view->trainingUnits, newTab);
    Ui::SetInteractable(trainingBoost.Get(), view->trainingBoostAvailable);
    return true;
}

void TrainingScript::SetTotalProgress(std::int64_t time) {
    if (time < 0) {
        engine::Log::Warning("Army window: a negative training time " + std::to_string(time));
    }
    auto* parent = totalTimeParent.Get();
    // Visibility is settled before the early return, so a time of 0 or less hides the countdown
    // and creates no timer.
    Ui::SetActive(parent, time > 0);
    if (time <= 0 || parent == nullptr) {
        return;
    }
    // the parent's visualizer is reused: starting it again stops its running countdown
    const engine::Ref<TrainingScript> self(this);
    // The end callback holds a Ref instead of this: if the window is gone when the countdown ends,
    // Get gives null and nothing is touched.
    timerVisualizer = TimerVisualizer::CreateTimerVisualizer(
        parent, totalTime.Get(), time, Timer::TIMER_FORMAT::DEFAULT,
        [self] {
            if (auto* window = self.Get()) {
                Ui::SetActive(window->totalTimeParent.Get(), false);
                window->timerVisualizer.Reset();
            }
        },
        false);
}

// A change is not applied locally; the whole army is requested again for the tab now shown.
void TrainingScript::OnChangeHero(bool changed) {
    if (changed) {
        ArmyBuffer::GetArmy(armyType);
    }
}

void TrainingScript::GetTrainingBoost() {
    ArmyBuffer::GetTrainingBoost(armyType);
}

void TrainingScript::OnTrainingBoost(const std::shared_ptr<TrainingBoostView>& view) {
    if (!view) {
        engine::Log::Warning("Army window: a training boost without a view");
        return;
    }
    // The old panel goes before the template is checked, so a failure further down leaves no panel
    // rather than an outdated offer.
    if (boostPanel_) {
        engine::Object::Destroy(boostPanel_.Get());  // the newer offer replaces it
    }
    if (!trainingBoostPrefab) {
        engine::Log::Error("The army window has no training boost template");
        return;
    }
    auto* panel = engine::TemplateLoader::Instantiate(*trainingBoostPrefab, gameObject());
    if (panel == nullptr) {
        return;  // the loader has logged why
    }
    auto* script = panel->GetComponent<TrainingBoostScript>();
    if (script == nullptr) {
        engine::Log::Error("Template " + trainingBoostPrefab->name() + " has no Army::TrainingBoostScript");
        engine::Object::Destroy(panel);
        return;
    }
    // Remembered only once its script is found; a panel without one has been destroyed above and
    // never gets here.
    boostPanel_ = panel;
    script->InitItems(*view);
}

void TrainingScript::ClosePopup() {
    if (closed_) {
        return;
    }
    // Set before the base call, so a close triggered from within it returns at once. Nothing here
    // clears it again, so a window instance closes once.
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace Army
