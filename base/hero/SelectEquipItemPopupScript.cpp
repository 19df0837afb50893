/*
 * Fills a popup that sets two equipment items side by side and turns a tap into one stored choice.
 * InitItems keeps the view and binds the buttons to Choose, which reads that view again at tap
 * time. Choose hands the picked item to HeroBuffer, queues its detail request in DataScript,
 * closes, and may then ask for the hero.
 */
#include "base/hero/SelectEquipItemPopupScript.hpp"

#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroCommand.hpp"
#include "framework/widgets/Ui.hpp"
#include "base/hero/StatInfoItemScript.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"

#include <boost/describe/enum_to_string.hpp>

namespace Hero {

namespace {

// Clears the container first, so filling the popup again does not pile up rows.
void FillStats(engine::SceneObject* container, const std::shared_ptr<engine::Template>& line,
               const std::vector<HeroStatView>& stats) {
    TransformUtils::ClearContainer(container);
    for (const auto& stat : stats) {
        if (auto* script = Ui::InstantiateRow<StatInfoItemScript>(line, container)) {
            // The empty colour picks the two-argument overload and keeps the row's own
            // deltaAmountColor; that overload writes the amount without touching the change label.
            script->InitItems(stat, "");
        }
    }
}

}  // namespace

void SelectEquipItemPopupScript::DescribeFields(engine::FieldList<SelectEquipItemPopupScript>& f) {
    using S = SelectEquipItemPopupScript;
    f.Field("currentItemScript", &S::currentItemScript)
        .Field("newItemScript", &S::newItemScript)
        .Field("currentInfoTransform", &S::currentInfoTransform)
        .Field("newInfoTransform", &S::newInfoTransform)
        .Field("infoPrefab", &S::infoPrefab)
        .Field("currentButton", &S::currentButton)
        .Field("newButton", &S::newButton)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("currentBtnPriceText", &S::currentBtnPriceText);
}

void SelectEquipItemPopupScript::InitItems(const std::shared_ptr<SelectEquipItemPopupView>& view) {
    currentView = view;
    if (auto* current = currentItemScript.Get()) {
        current->InitItems(view->currentEquipItem);
    }
    if (auto* drawn = newItemScript.Get()) {
        drawn->InitItems(view->newEquipItem);
    }
    FillStats(currentInfoTransform.Get(), infoPrefab, view->currentStats);
    FillStats(newInfoTransform.Get(), infoPrefab, view->newStats);
    if (view->compensation) {
        Ui::SetText(currentBtnPriceText.Get(), "+" + std::to_string(view->compensation->value));
    } else {
        // Blanks the label so that a price from an earlier fill does not stay.
        Ui::SetText(currentBtnPriceText.Get(), "");
    }
    // Closing the popup by either route counts as keeping the current item.
    for (auto* keep : {currentButton.Get(), closeBtn.Get(), parentBtn.Get()}) {
        Ui::Bind(keep, [this] { Choose(false); });
    }
    Ui::Bind(newButton.Get(), [this] { Choose(true); });
}

void SelectEquipItemPopupScript::Choose(bool takeNew) {
    if (!currentView) {
        return;
    }
    // Copied, because the queued action below uses the item after this call has ended.
    const HeroFeaturesView chosen = takeNew ? currentView->newEquipItem : currentView->currentEquipItem;
    const bool update = currentView->needUpdateHero;
    // Id 0 passes; a negative one closes the popup without sending or queueing.
    if (chosen.heroId < 0) {
        engine::Log::Warning("Equipment roll: item without a hero; nothing sent");
        ClosePopup();
        return;
    }
    HeroBuffer::SetEquipItem(chosen);
    DataScript::AddAction(boost::describe::enum_to_string(HERO_COMMAND::GET_FEATURE_INFO, ""),
                          [chosen] { HeroBuffer::GetFeatureInfo(chosen); });
    ClosePopup();
    if (update) {
        HeroBuffer::GetSingleHero(chosen.heroId, 2);
    }
}

}  // namespace Hero
