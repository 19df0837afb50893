/*
 * Builds the academy's hero choice and turns the player's pick into a training request. InitItems
 * makes the rows and selects the first; later taps on a row come back through Select, which
 * repaints the rows and sets the start button. The choice lives in currentSelected, which
 * StartTraining reads together with the view's cell id. The popup then closes without waiting for
 * a reply.
 */
#include "base/hero/TrainHeroSelectionPopupScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

namespace Hero {

void TrainHeroSelectionPopupScript::DescribeFields(engine::FieldList<TrainHeroSelectionPopupScript>& f) {
    using S = TrainHeroSelectionPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("startTrainingBtn", &S::startTrainingBtn)
        .Field("startTrainingBtnText", &S::startTrainingBtnText)
        .Field("availableAsset", &S::availableAsset)
        .Field("unavailableAsset", &S::unavailableAsset)
        .Field("availableColor", &S::availableColor)
        .Field("unavailableColor", &S::unavailableColor)
        .Field("container", &S::container)
        .Field("itemPrefab", &S::itemPrefab)
        .Field("emptyHeroesGO", &S::emptyHeroesGO);
}

void TrainHeroSelectionPopupScript::InitItems(const std::shared_ptr<TrainHeroSelectionPopupView>& view) {
    currentView = view;
    // The references and the selection are dropped before the container is cleared, so none of
    // them outlasts the old rows. The view must not be null, as it is read unchecked.
    items.clear();
    currentSelected = nullptr;
    auto* parent = container.Get();
    TransformUtils::ClearContainer(parent);
    for (const auto& hero : view->heroes) {
        if (auto* row = Ui::InstantiateRow<TrainHeroSelectionItemScript>(itemPrefab, parent)) {
            row->InitItems(hero, [this](TrainHeroSelectionItemScript* item) { Select(item); });
            items.emplace_back(row);
        }
    }
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(startTrainingBtn.Get(), [this] { StartTraining(); });
    // Counts the rows made, not the heroes sent: if no row could be made, the notice shows even
    // for a view with heroes.
    Ui::SetActive(emptyHeroesGO.Get(), items.empty());
    if (items.empty()) {
        SetStartAvailable(false);
    } else {
        Select(items.front().Get());
    }
}

void TrainHeroSelectionPopupScript::Select(TrainHeroSelectionItemScript* item) {
    currentSelected = item;
    // One pass turns the chosen row on and the others off. A null item leaves no row on and
    // disables the start button.
    for (auto& row : items) {
        if (row) {
            row->SetSelected(row.Get() == item);
        }
    }
    SetStartAvailable(item != nullptr && item->currentView.requieredLevel <= 0);
}

void TrainHeroSelectionPopupScript::SetStartAvailable(bool available) {
    if (auto* button = startTrainingBtn.Get()) {
        button->SetInteractable(available);
    }
    if (auto* label = startTrainingBtnText.Get()) {
        const std::string& font = available ? availableAsset : unavailableAsset;
        // An empty font name keeps the present font; the colour changes all the same.
        if (!font.empty()) {
            label->SetFont(font);
        }
        label->SetColor(available ? availableColor : unavailableColor);
    }
}

void TrainHeroSelectionPopupScript::StartTraining() {
    auto* selected = currentSelected.Get();
    // a hero the server says cannot train yet, or no hero at all, starts nothing
    if (currentView && selected != nullptr && selected->currentView.requieredLevel <= 0 &&
        currentView->cellId >= 0) {
        HeroBuffer::StartHeroTraining(currentView->cellId, selected->currentView.heroView.heroId);
    }
    // Reached with or without a request, so the start button closes the popup in either case.
    ClosePopup();
}

}  // namespace Hero
