/*
 * Fills a paid quest row and binds its button straight to the reward request. The row has three
 * looks: reward absent, shown as received; reward present and collectable; and reward present but
 * locked, with a disabled button and dimmed reward. The answer to the request is not handled here.
 */
#include "progression/quest/PaidQuestItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/quest/QuestBuffer.hpp"

namespace Quest {

namespace Ui = Progression::Ui;

void PaidQuestItemScript::DescribeFields(engine::FieldList<PaidQuestItemScript>& f) {
    using S = PaidQuestItemScript;
    f.Field("iconComponent", &S::iconComponent)
        .Field("stuffRewardComponent", &S::stuffRewardComponent)
        .Field("questNameText", &S::questNameText)
        .Field("questDescText", &S::questDescText)
        .Field("rewardAmountText", &S::rewardAmountText)
        .Field("getRewardBtn", &S::getRewardBtn)
        .Field("receivedTextGO", &S::receivedTextGO)
        .Field("unavailableColor", &S::unavailableColor);
}

void PaidQuestItemScript::InitItems(SimpleQuestView view) {
    questId_ = view.questId;
    // Here a missing reward means it was already taken, which differs from the daily row, where
    // progress and canGetReward decide.
    const bool present = view.reward.has_value();
    Ui::SetActive(getRewardBtn.Get(), present);
    Ui::SetActive(receivedTextGO.Get(), !present);
    Ui::SetText(questNameText.Get(), view.questName);
    Ui::SetText(questDescText.Get(), view.questDesc);
    Ui::SetText(rewardAmountText.Get(), present ? std::to_string(view.reward->value) : "");
    Ui::Load(iconComponent.Get(), view.url);
    if (!present) {
        // The button is hidden in this case, and there is no reward url to load.
        return;
    }
    Ui::Load(stuffRewardComponent.Get(), view.reward->url);
    const std::int32_t id = view.questId;
    // Only the id is captured, since the view is a by-value parameter that ends with this call.
    Ui::Bind(getRewardBtn.Get(), [id] { QuestBuffer::GetPaidQuestReward(id); });
    Ui::SetInteractable(getRewardBtn.Get(), view.canGetReward);
    if (!view.canGetReward) {
        if (auto* amount = rewardAmountText.Get()) {
            amount->SetColor(unavailableColor);
        }
        if (auto* icon = stuffRewardComponent.Get()) {
            // The tint goes to the Image on the same object as the sprite script, if it has one.
            if (auto* image = icon->gameObject()->GetComponent<engine::ui::Image>()) {
                image->SetColor(unavailableColor);
            }
        }
    }
}

}  // namespace Quest
