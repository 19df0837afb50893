/*
 * Writes one RankUserView into a row's labels, icons and click action, then styles the row by
 * whether it belongs to the current player. The ranking list reuses rows as it scrolls, so
 * InitItems can run many times on one object with different players.
 */
#include "progression/rank/RankItemScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Rank {

namespace Ui = Progression::Ui;

void RankItemScript::DescribeFields(engine::FieldList<RankItemScript>& f) {
    using S = RankItemScript;
    f.Field("backgroundComponent", &S::backgroundComponent)
        .Field("mainRankIconComponent", &S::mainRankIconComponent)
        .Field("rewardRankIconComponent", &S::rewardRankIconComponent)
        .Field("rewardIconComponent", &S::rewardIconComponent)
        .Field("avatarComponent", &S::avatarComponent)
        .Field("placeText", &S::placeText)
        .Field("userNameText", &S::userNameText)
        .Field("levelText", &S::levelText)
        .Field("stolenAmountText", &S::stolenAmountText)
        .Field("rewardAmountText", &S::rewardAmountText)
        .Field("outerFrameImage", &S::outerFrameImage)
        .Field("currentUserPointGO", &S::currentUserPointGO);
}

void RankItemScript::InitItems(RankUserView view) {
    userId = view.userId;
    Ui::SetText(placeText.Get(), std::to_string(view.place));
    Ui::SetText(userNameText.Get(), view.userName);
    Ui::SetText(levelText.Get(), std::to_string(view.accountLevel));
    Ui::SetText(stolenAmountText.Get(), std::to_string(view.stolenStuffAmount));
    // A reward of zero or less leaves the label empty: 0 gives "", 250 gives "250".
    Ui::SetText(rewardAmountText.Get(), view.reward.value > 0 ? std::to_string(view.reward.value) : "");
    Ui::Load(backgroundComponent.Get(), view.backgroundUrl);
    Ui::Load(mainRankIconComponent.Get(), view.placeIconUrl);
    Ui::Load(rewardRankIconComponent.Get(), view.requieredRankUrl);
    Ui::Load(rewardIconComponent.Get(), view.reward.url);
    Ui::Load(avatarComponent.Get(), view.avatarUrl);
    if (auto* name = userNameText.Get()) {
        if (auto* button = name->gameObject()->GetComponent<SingleActionButton>()) {
            // The id is copied into the action, so a tap depends on neither the row nor the view.
            // Binding on each fill keeps a reused row from opening the profile of the player it
            // showed before.
            const std::int64_t id = view.userId;
            button->SetOnClick([id] { UserBuffer::GetUserProfile(id); });
        }
    }
    const bool own = view.userId == AvatarGroupCanvasScript::GetUserId();
    // Must agree with HeightOf, from which the list reserves the space: 100 for the own row, 84
    // for others. Otherwise rows would overlap or leave gaps.
    Ui::SetHeight(gameObject(), own ? ownerHeight : defaultHeight);
    if (auto* frame = outerFrameImage.Get()) {
        // Set in both cases, not just for the own row, so that a reused row loses the frame again;
        // the marker below follows the same rule.
        frame->SetEnabled(own);
    }
    Ui::SetActive(currentUserPointGO.Get(), own);
    if (own) {
        if (auto* name = userNameText.Get()) {
            engine::Color c;
            // The colour constant is text, so it is wrapped as a JSON value for the reader that
            // parses colour fields.
            engine::fields::ReadColor(boost::json::value(color), c);
            name->SetColor(c);
        }
    } else if (auto* background = backgroundComponent.Get()) {
        Ui::SetHeight(background->gameObject(), 0);
    }
}

}  // namespace Rank
