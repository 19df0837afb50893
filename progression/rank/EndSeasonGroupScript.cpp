/*
 * Fills the season result panel from one EndSeasonResultView and lets the player dismiss it.
 * InitItems does all the work on each call; the panel keeps no copy of the result.
 */
#include "progression/rank/EndSeasonGroupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Rank {

namespace Ui = Progression::Ui;

void EndSeasonGroupScript::DescribeFields(engine::FieldList<EndSeasonGroupScript>& f) {
    using S = EndSeasonGroupScript;
    f.Field("placeText", &S::placeText)
        .Field("rankNameText", &S::rankNameText)
        .Field("stuffAmountText", &S::stuffAmountText)
        .Field("rankIconComponent", &S::rankIconComponent)
        .Field("stuffComponent", &S::stuffComponent)
        .Field("okBtn", &S::okBtn);
}

void EndSeasonGroupScript::InitItems(const EndSeasonResultView& result) {
    Ui::SetText(placeText.Get(), std::to_string(result.place));
    Ui::SetText(rankNameText.Get(), result.rankName);
    Ui::Load(rankIconComponent.Get(), result.rankIconUrl);
    // The reward is optional. Without one its icon is hidden and the amount is emptied, so that
    // nothing of an earlier result or of the template's own text stays on show.
    Ui::SetActive(stuffComponent.Get(), result.reward.has_value());
    if (result.reward) {
        Ui::SetText(stuffAmountText.Get(), std::to_string(result.reward->value));
        Ui::Load(stuffComponent.Get(), result.reward->url);
    } else {
        Ui::SetText(stuffAmountText.Get(), "");
    }
    // OK only hides the panel; the ranking window's back button tests the same active flag.
    Ui::Bind(okBtn.Get(), [this] { gameObject()->SetActive(false); });
}

}  // namespace Rank
