/*
 * Shows the hero academy and confirms finishing a training at once. InitItems fills the header,
 * the slot offer and the cells, whose taps are handled by the cells themselves. A training cell
 * does not know this popup: it broadcasts its view, the listener added in Awake receives it, and
 * ShowInstantGroup opens the confirmation. Awake must therefore have run before such a tap can
 * have an effect here.
 */
#include "base/hero/TrainHeroPopupScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "base/hero/TrainHeroCellScript.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

namespace Hero {

void TrainHeroPopupScript::DescribeFields(engine::FieldList<TrainHeroPopupScript>& f) {
    using S = TrainHeroPopupScript;
    f.Field("headerText", &S::headerText)
        .Field("slotPriceText", &S::slotPriceText)
        .Field("slotPriceComponent", &S::slotPriceComponent)
        .Field("instantGroupPriceText", &S::instantGroupPriceText)
        .Field("instantGroupPriceComponent", &S::instantGroupPriceComponent)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("buySlotBtn", &S::buySlotBtn)
        .Field("container", &S::container)
        .Field("itemPrefab", &S::itemPrefab)
        .Field("infoBtn", &S::infoBtn)
        .Field("closeInfoBtn", &S::closeInfoBtn)
        .Field("instantGroup", &S::instantGroup)
        .Field("instantGroupYesBtn", &S::instantGroupYesBtn)
        .Field("instantGroupNoBtn", &S::instantGroupNoBtn)
        .Field("instantGroupCloseBtn", &S::instantGroupCloseBtn);
}

void TrainHeroPopupScript::Awake() {
    // Listens under the cell script's own constant, so sender and listener cannot drift apart in
    // name.
    Messenger<TrainHeroCellView>::AddListener(
        TrainHeroCellScript::INSTANT_EVENT, [this](const TrainHeroCellView& cell) { ShowInstantGroup(cell); },
        gameObject());
}

void TrainHeroPopupScript::InitItems(const std::shared_ptr<TrainHeroPopupView>& view) {
    currentView = view;
    Ui::SetText(headerText.Get(), view->header);
    if (view->newCellPrice) {
        Ui::SetText(slotPriceText.Get(), std::to_string(view->newCellPrice->value));
        Ui::LoadSprite(slotPriceComponent.Get(), view->newCellPrice->url);
    }
    // Without a price the button is hidden, and the price text and icon are left as they were.
    Ui::SetActive(buySlotBtn.Get(), view->newCellPrice.has_value());
    Ui::Bind(buySlotBtn.Get(), [] { HeroBuffer::BuyTrainingSlot(); });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    TransformUtils::InstantiateItems<TrainHeroCellView>(container.Get(), itemPrefab, view->cells, true);
    Ui::Bind(infoBtn.Get(), [this] { Ui::SetActive(closeInfoBtn.Get(), true); });
    // The panel's own button hides it again; the popup stays open.
    Ui::Bind(closeInfoBtn.Get(), [this] { Ui::SetActive(closeInfoBtn.Get(), false); });
}

void TrainHeroPopupScript::ShowInstantGroup(const TrainHeroCellView& cell) {
    // Returns before anything is bound or shown, so the Yes button is not offered without a price.
    if (!cell.instantPrice) {
        // nothing to pay with: the server offers no finishing now
        engine::Log::Warning("Academy cell " + std::to_string(cell.cellId) + " has no finish price");
        return;
    }
    // The amount is put as a question: a price of 30 reads "30?".
    Ui::SetText(instantGroupPriceText.Get(), std::to_string(cell.instantPrice->value) + "?");
    Ui::LoadSprite(instantGroupPriceComponent.Get(), cell.instantPrice->url);
    // The id is copied because the cell is passed by reference and Yes is tapped later.
    const std::int32_t cellId = cell.cellId;
    Ui::Bind(instantGroupYesBtn.Get(), [this, cellId] {
        // Sends the request and hides just the confirmation, leaving the academy open behind it.
        HeroBuffer::FinishTrainingInstant(cellId);
        Ui::SetActive(instantGroup.Get(), false);
    });
    for (auto* hide : {instantGroupNoBtn.Get(), instantGroupCloseBtn.Get()}) {
        Ui::Bind(hide, [this] { Ui::SetActive(instantGroup.Get(), false); });
    }
    // Shown last, once the price and the buttons belong to the tapped cell.
    Ui::SetActive(instantGroup.Get(), true);
}

}  // namespace Hero
