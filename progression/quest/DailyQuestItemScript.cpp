/*
 * Fills one daily quest row from a view and reports a press of its button. Progress and
 * canGetReward together pick what the row shows: the bar, the collect button or the received mark.
 * The row sends no request itself; it passes its quest id to the callback its owner supplied, so
 * the owner decides what collecting does.
 */
#include "progression/quest/DailyQuestItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Quest {

namespace Ui = Progression::Ui;

void DailyQuestItemScript::DescribeFields(engine::FieldList<DailyQuestItemScript>& f) {
    using S = DailyQuestItemScript;
    f.Field("iconComponent", &S::iconComponent)
        .Field("stuffRewardComponent", &S::stuffRewardComponent)
        .Field("treasuryStuffComponent", &S::treasuryStuffComponent)
        .Field("iconDescText", &S::iconDescText)
        .Field("questNameText", &S::questNameText)
        .Field("questDescText", &S::questDescText)
        .Field("rewardAmountText", &S::rewardAmountText)
        .Field("treasuryAmountText", &S::treasuryAmountText)
        .Field("progressText", &S::progressText)
        .Field("progressBar", &S::progressBar)
        .Field("getRewardBtn", &S::getRewardBtn)
        .Field("receivedTextGO", &S::receivedTextGO);
}

void DailyQuestItemScript::InitItems(const DailyQuestItemView& view, std::function<void(std::int32_t)> onCollect) {
    questId_ = view.questId;
    const bool done = view.normalizedProgress >= 1;
    if (auto* bar = progressBar.Get()) {
        Ui::SetActive(bar, !done);
        bar->SetNormalizedValue(view.normalizedProgress, engine::ui::Notify::No);
    }
    // Progress 0.5 shows just the bar; progress 1 shows the button while canGetReward is true and
    // the received mark once it is false.
    Ui::SetActive(getRewardBtn.Get(), done && view.canGetReward);
    Ui::SetActive(receivedTextGO.Get(), done && !view.canGetReward);
    if (auto* desc = iconDescText.Get()) {
        // The caption's parent is switched, so whatever else sits under it disappears along with
        // an empty caption.
        Ui::SetActive(desc->gameObject()->parent(), !view.iconDesc.empty());
        desc->SetText(view.iconDesc);
    }
    Ui::SetText(questNameText.Get(), view.questName);
    Ui::SetText(questDescText.Get(), view.questDesc);
    Ui::SetText(rewardAmountText.Get(), view.reward ? std::to_string(view.reward->value) : "");
    // A share of 50 reads "+50"; without a share the text is emptied.
    Ui::SetText(treasuryAmountText.Get(), view.treasuryReward ? "+" + std::to_string(view.treasuryReward->value) : "");
    Ui::SetText(progressText.Get(), view.progressDesc);
    Ui::Load(iconComponent.Get(), view.url);
    if (view.reward) {
        Ui::Load(stuffRewardComponent.Get(), view.reward->url);
    }
    if (view.treasuryReward) {
        Ui::Load(treasuryStuffComponent.Get(), view.treasuryReward->url);
    }
    const std::int32_t id = view.questId;
    // The handler outlives this call, so it owns copies of the id and the callback instead of
    // referring to the view.
    Ui::Bind(getRewardBtn.Get(), [id, onCollect = std::move(onCollect)] {
        if (onCollect) {
            onCollect(id);
        }
    });
}

}  // namespace Quest
