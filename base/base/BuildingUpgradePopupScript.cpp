/*
 * Runs the popup in which a building is built or upgraded. InitItems fills it from one server
 * view, chooses the visible groups, starts the countdown of a running construction and asks
 * whether the builders are occupied. The answer arrives later as a message and is kept in
 * busyView, which decides whether Upgrade sends the build request or opens the builders busy
 * panel. Cell updates renew the popup's own data and clear or recheck that busy state.
 */
#include "base/base/BuildingUpgradePopupScript.hpp"

#include "base/base/BuildersBusyScript.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/base/BuildingCommand.hpp"
#include "base/base/BuildingInfoItemScript.hpp"
#include "base/base/BuildingInfoPopupScript.hpp"
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/Utils.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/widgets/Ui.hpp"

#include <algorithm>

namespace {

// Changes only the horizontal position and keeps the vertical one from the template; a missing
// rect is ignored.
void MoveX(engine::ui::RectTransform* rect, float x) {
    if (rect != nullptr) {
        engine::Vec2 position = rect->anchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
    }
}

// Has to accept the same subtypes as the branches in ShowPrices, because the count made with it
// decides where the prices are placed.
bool IsShownPrice(const StuffView& stuff) {
    return stuff.subType == "WOOD" || stuff.subType == "ORE";
}

// The widgets of one resource, which appears both in the price row and in the requirements group.
// The pointers are borrowed for the length of ShowPrices, and each may be null.
struct PriceWidgets {
    engine::ui::RectTransform* rect;
    engine::ui::Label* label;
    ComponentSpriteScript* icon;
    engine::ui::Label* requirementsLabel;
    ComponentSpriteScript* requirementsIcon;
};

// Owned from the data store, "/", needed; red when short.
void ShowPrice(const PriceWidgets& widgets, const StuffView& stuff) {
    // ShowPrices has hidden both price rects beforehand, so only resources that occur in the price
    // become visible again.
    Ui::SetActive(widgets.rect, true);
    for (auto* label : {widgets.label, widgets.requirementsLabel}) {
        if (label != nullptr) {
            StuffHelper::SetStuffAmount(*label, stuff, -1);
        }
    }
    for (auto* icon : {widgets.icon, widgets.requirementsIcon}) {
        if (icon != nullptr) {
            icon->SetUrl(stuff.url);
        }
    }
}

}  // namespace

void BuildingUpgradePopupScript::DescribeFields(engine::FieldList<BuildingUpgradePopupScript>& f) {
    using S = BuildingUpgradePopupScript;
    f.Field("parentButton", &S::parentButton)
        .Field("closeButton", &S::closeButton)
        .Field("buildingComponent", &S::buildingComponent)
        .Field("headerText", &S::headerText)
        .Field("infoTextContainer", &S::infoTextContainer)
        .Field("buildingInfoItemPrefab", &S::buildingInfoItemPrefab)
        .Field("priceDescriptionBackgroundGO", &S::priceDescriptionBackgroundGO)
        .Field("buttonsGroupGO", &S::buttonsGroupGO)
        .Field("progressGroupGO", &S::progressGroupGO)
        .Field("requirementsGroupGO", &S::requirementsGroupGO)
        .Field("woodPriceRT", &S::woodPriceRT)
        .Field("orePriceRT", &S::orePriceRT)
        .Field("woodAmountText", &S::woodAmountText)
        .Field("woodAmountComponent", &S::woodAmountComponent)
        .Field("oreAmountText", &S::oreAmountText)
        .Field("oreAmountComponent", &S::oreAmountComponent)
        .Field("requirementsGroupWoodAmountText", &S::requirementsGroupWoodAmountText)
        .Field("requirementsGroupWoodIconComponent", &S::requirementsGroupWoodIconComponent)
        .Field("requirementsGroupOreAmountText", &S::requirementsGroupOreAmountText)
        .Field("requirementsGroupOreIconComponent", &S::requirementsGroupOreIconComponent)
        .Field("requirementsBuildingScript", &S::requirementsBuildingScript)
        .Field("upgradeTimerText", &S::upgradeTimerText)
        .Field("instantButton", &S::instantButton)
        .Field("instantAmountText", &S::instantAmountText)
        .Field("instantIconComponent", &S::instantIconComponent)
        .Field("upgradeButton", &S::upgradeButton)
        .Field("upgradeButtonActionText", &S::upgradeButtonActionText)
        .Field("progressBar", &S::progressBar)
        .Field("progressText", &S::progressText)
        .Field("buildersBusyPrefab", &S::buildersBusyPrefab);
}

void BuildingUpgradePopupScript::Awake() {
    for (auto* button : {parentButton.Get(), closeButton.Get()}) {
        if (button != nullptr) {
            button->SetOnClick([this] { ClosePopup(); });
        }
    }
    if (auto* button = instantButton.Get()) {
        button->SetOnClick([this] { BuildInstant(); });
    }
    if (auto* button = upgradeButton.Get()) {
        button->SetOnClick([this] { Upgrade(); });
    }
    // These messages are broadcast for every cell, not just the one shown here, so the handlers
    // compare ids where it matters.
    Messenger<std::shared_ptr<BuildingCellView>>::AddListener(
        BUILDING_COMMAND::UPDATE_BUILDING_INFO,
        [this](const std::shared_ptr<BuildingCellView>& cell) { OnUpdateBuildingInfo(cell); }, gameObject());
    Messenger<std::shared_ptr<BuildersBusyView>>::AddListener(
        BUILDING_COMMAND::BUILDERS_BUSY,
        [this](const std::shared_ptr<BuildersBusyView>& busy) { OnBuildersBusy(busy); }, gameObject());
}

void BuildingUpgradePopupScript::InitItems(const std::shared_ptr<BuildingUpgradePopupView>& view) {
    // Kept for the button and message handlers, which run long after this call and read the cell,
    // building and level from it.
    currentView = view;
    const BuildingInfoPopupView& building = view->buildingInfoView;
    const UpgradeRequirementView& requirements = view->upgradeRequirements;

    if (auto* header = headerText.Get()) {
        header->SetText(building.header);
    }
    if (auto* action = upgradeButtonActionText.Get()) {
        // An empty cell has nothing to upgrade yet, so the button offers building instead.
        action->localizedText(view->stateView.currentState == CELL_STATE::EMPTY ? BUILD_KEY : UPGRADE_KEY);
    }
    BuildingInfoPopupScript::ShowPicture(buildingComponent.Get(), building.url);
    BuildingInfoItemScript::FillRows(infoTextContainer.Get(), buildingInfoItemPrefab, building.infoData);
    ShowPrices(requirements.stuff);
    // Only the first required building is shown, even when the list holds more. The item also
    // receives the function that requests upgrade info for a cell id.
    if (!requirements.requieredBuildings.empty()) {
        if (auto* required = requirementsBuildingScript.Get()) {
            required->InitItems(requirements.requieredBuildings.front(), true,
                                &BuildingBuffer::GetBuildingUpgradeInfo);
        }
    }
    if (auto* time = upgradeTimerText.Get()) {
        time->SetText(Utils::FormatDate(requirements.time));
    }
    // ShowGroups tests the same optional for the instant button, so amount and icon are filled
    // exactly when that button is switched on.
    if (requirements.instantPrice) {
        if (auto* amount = instantAmountText.Get()) {
            amount->SetText(std::to_string(requirements.instantPrice->value));
        }
        if (auto* icon = instantIconComponent.Get()) {
            icon->SetUrl(requirements.instantPrice->url);
        }
    }
    ShowGroups(*view);
    RunCountdown(view->stateView, building.cellId);
    // The answer comes as a BUILDERS_BUSY message to OnBuildersBusy, not as a return value.
    BuildingBuffer::IsBuildersAvailable(building.cellId, building.buildId);
    if (auto* button = upgradeButton.Get()) {
        if (auto* marker = button->GetComponent<Tutorial::TutorialComponent>()) {
            // The marker needs its cell id before it is initialised and declared ready.
            marker->objectId = building.cellId;
            marker->Init();
            marker->SetComponentReady();
        }
    }
}

void BuildingUpgradePopupScript::ShowPrices(const StuffKitView& price) {
    auto* wood = woodPriceRT.Get();
    auto* ore = orePriceRT.Get();
    // Both are hidden first, so a resource missing from this price does not stay visible from an
    // earlier one.
    Ui::SetActive(wood, false);
    Ui::SetActive(ore, false);
    // a single price sits in the middle; entries the popup does not show don't count
    const bool centred = std::count_if(price.stuffs.begin(), price.stuffs.end(), IsShownPrice) < 2;
    // Wood alone, or wood with a resource not shown here, counts as 1 and sits at 0; wood with ore
    // counts as 2, and each moves to its own side position.
    MoveX(wood, centred ? 0.0f : WOOD_X);
    MoveX(ore, centred ? 0.0f : ORE_X);
    const PriceWidgets woodWidgets{wood, woodAmountText.Get(), woodAmountComponent.Get(),
                                   requirementsGroupWoodAmountText.Get(),
                                   requirementsGroupWoodIconComponent.Get()};
    const PriceWidgets oreWidgets{ore, oreAmountText.Get(), oreAmountComponent.Get(),
                                  requirementsGroupOreAmountText.Get(),
                                  requirementsGroupOreIconComponent.Get()};
    for (const auto& stuff : price.stuffs) {
        if (stuff.subType == "WOOD") {
            ShowPrice(woodWidgets, stuff);
        } else if (stuff.subType == "ORE") {
            ShowPrice(oreWidgets, stuff);
        }
    }
}

// The three groups exclude one another: a running upgrade shows the progress, otherwise a missing
// building shows the requirements, otherwise the price is shown.
void BuildingUpgradePopupScript::ShowGroups(const BuildingUpgradePopupView& view) {
    const bool upgrading = view.stateView.currentState == CELL_STATE::UPGRADE;
    const bool instant = view.upgradeRequirements.instantPrice.has_value();
    const bool required = !view.upgradeRequirements.requieredBuildings.empty();
    Ui::SetActive(progressGroupGO.Get(), upgrading);
    Ui::SetActive(requirementsGroupGO.Get(), !upgrading && required);
    Ui::SetActive(priceDescriptionBackgroundGO.Get(), !upgrading && !required);
    // During an upgrade the button group stays only if finishing at once has a price, and then
    // without the upgrade button. Otherwise it appears when no other building is required.
    Ui::SetActive(buttonsGroupGO.Get(), upgrading ? instant : !required);
    Ui::SetActive(upgradeButton.Get(), !upgrading);
    // without a price the server does not offer building at once
    Ui::SetActive(instantButton.Get(), instant);
}

// RunCountdown starts and clears the timer under this name, so it must stay the same for as long
// as the popup lives.
std::string BuildingUpgradePopupScript::TimerName() const {
    return gameObject()->name() + " (" + TypeName() + ")";
}

// Turns the remaining time into the finished share: with 60000 in full and 15000 left, 45000 /
// 60000 fills the bar to 0.75. A full time of zero or less is refused, which also avoids dividing
// by zero. The clamp keeps the bar within 0 and 1 when the time left is negative or longer than
// the full time.
void BuildingUpgradePopupScript::SetProgress(std::int64_t fullTime, std::int64_t timeLeft) {
    auto* bar = progressBar.Get();
    if (bar == nullptr || fullTime <= 0) {
        return;
    }
    const double done = static_cast<double>(fullTime - timeLeft) / static_cast<double>(fullTime);
    bar->SetNormalizedValue(static_cast<float>(std::clamp(done, 0.0, 1.0)), engine::ui::Notify::No);
}

void BuildingUpgradePopupScript::RunCountdown(const BuildingStateView& state, std::int32_t cellId) {
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr) {
        engine::Log::Warning("No queue manager: the upgrade popup shows no countdown");
        return;
    }
    const std::string name = TimerName();
    // Without a running construction, a timer left from an earlier view is cleared, so it cannot
    // go on writing into the progress text.
    if (state.currentState != CELL_STATE::UPGRADE || state.timeLeft <= 0) {
        queue->ClearTimer(name);
        return;
    }
    // Sets the bar at once, without waiting for the timer's first tick.
    SetProgress(state.fullTime, state.timeLeft);
    // The timer belongs to the queue manager and may outlast the popup, so the callbacks hold a
    // checked reference instead of a bare this. The full time is copied because the state is only
    // borrowed for this call.
    const engine::Ref<BuildingUpgradePopupScript> self(this);
    const std::int64_t fullTime = state.fullTime;
    queue->RunTimer(
        name, state.timeLeft, progressText.Get(),
        [self, cellId] {
            if (self) {
                // When the time has run out, the popup's data is requested again, as the finished
                // building has a new state and price.
                BuildingBuffer::GetBuildingUpgradeInfo(cellId);
            }
        },
        [self, fullTime](std::int64_t left) {
            if (auto* popup = self.Get()) {
                popup->SetProgress(fullTime, left);
            }
        },
        Timer::TIMER_FORMAT::TOTAL_HOURS);
}

// The arrival of a view is itself the sign that the builders are occupied. Its cell is not
// compared with this popup's, because a construction elsewhere blocks the upgrade too.
void BuildingUpgradePopupScript::OnBuildersBusy(const std::shared_ptr<BuildersBusyView>& view) {
    busyView = view;
}

// Handles two separate matters: refreshing this popup if its own cell changed, and keeping
// busyView current for whichever cell changed.
void BuildingUpgradePopupScript::OnUpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& cellView) {
    if (!cellView || !currentView) {
        return;
    }
    const std::int32_t cellId = currentView->buildingInfoView.cellId;
    if (cellView->cellId == cellId) {
        BuildingBuffer::GetBuildingUpgradeInfo(cellId);
    }
    // Both ids must match. With cell 3, building 7 stored as busy, an update for cell 4 leaves it
    // alone, while one for cell 3, building 7 clears it.
    if (busyView && busyView->cellId == cellView->cellId && busyView->buildId == cellView->buildId) {
        busyView.reset();  // the builders are free
    }
    // also the busy building itself when it is still under construction: the server tells again
    const bool upgrading = cellView->state && cellView->state->currentState == CELL_STATE::UPGRADE;
    // Asks only while no busy building is known, so updates of other cells cause no further
    // requests once one is stored.
    if (!busyView && upgrading) {
        BuildingBuffer::IsBuildersAvailable(cellView->cellId, cellView->buildId);
    }
}

// Does not look at busyView: building at once goes ahead even while the builders are occupied.
void BuildingUpgradePopupScript::BuildInstant() {
    if (!currentView) {
        return;
    }
    const BuildingInfoPopupView& building = currentView->buildingInfoView;
    // The ids are read through a reference into currentView, so the request is sent before the
    // popup is closed.
    BuildingBuffer::Build(building.cellId, building.buildId, true, building.level);
    ClosePopup();
}

void BuildingUpgradePopupScript::Upgrade() {
    if (!currentView) {
        return;
    }
    // While the builders are occupied no build request is sent, and the popup stays open beneath
    // the panel.
    if (busyView) {
        ShowBuildersBusy();
        return;
    }
    const BuildingInfoPopupView& building = currentView->buildingInfoView;
    BuildingBuffer::Build(building.cellId, building.buildId, false, building.level);
    ClosePopup();
}

// Needs a non-null busyView, which it dereferences at the end; Upgrade checks that before calling.
void BuildingUpgradePopupScript::ShowBuildersBusy() {
    if (busyPanel_) {
        return;  // one panel at a time
    }
    if (!buildersBusyPrefab) {
        engine::Log::Error("The upgrade popup has no builders busy template");
        return;
    }
    auto* panel = engine::TemplateLoader::Instantiate(*buildersBusyPrefab, gameObject());
    if (panel == nullptr) {
        return;  // the loader has logged why
    }
    auto* script = panel->GetComponent<BuildersBusyScript>();
    if (script == nullptr) {
        engine::Log::Error("Template " + buildersBusyPrefab->name() + " has no BuildersBusyScript");
        // Without its script the panel could not be filled, so the new instance is removed again.
        engine::Object::Destroy(panel);
        return;
    }
    // Remembered only after every check has passed, so a failed attempt does not block the next
    // click.
    busyPanel_ = panel;
    script->InitItems(*busyView);
}
