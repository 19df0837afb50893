/*
 * Fills the weekly bonus window and sends the request for its main reward. The seventh entry goes
 * to the main reward's own widgets, while the day cards take entries from the front and handle
 * their own collecting. The two parts are checked separately, so an unexpected count can leave the
 * main reward untouched while the cards are still filled. Closing passes through closed_, and the
 * HUD state is asked for when the window is destroyed.
 */
#include "progression/bonus/WeeklyBonusPopupScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/bonus/BonusBuffer.hpp"

namespace Bonus {

namespace Ui = Progression::Ui;

void WeeklyBonusPopupScript::DescribeFields(engine::FieldList<WeeklyBonusPopupScript>& f) {
    using S = WeeklyBonusPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("cardScripts", &S::cardScripts)
        .Field("mainRewardTodayGroupGO", &S::mainRewardTodayGroupGO)
        .Field("mainRewardNotTodayGroupGO", &S::mainRewardNotTodayGroupGO)
        .Field("mainRewardValueText", &S::mainRewardValueText)
        .Field("mainRewardTodayValueText", &S::mainRewardTodayValueText)
        .Field("mainRewardComponent", &S::mainRewardComponent)
        .Field("mainRewardButton", &S::mainRewardButton)
        .Field("mainShineGO", &S::mainShineGO)
        .Field("resultAnimScript", &S::resultAnimScript);
}

void WeeklyBonusPopupScript::InitItems(const std::shared_ptr<WeeklyBonusPopupView>& view) {
    currentView = view;
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    const auto& stuff = view->stuff;
    // The main reward needs a full week: with seven entries it is stuff[6], and six cards take
    // stuff[0] to stuff[5].
    if (stuff.size() == WEEK) {
        const BonusStuffView& main = stuff[WEEK - 1];
        Ui::LoadNative(mainRewardComponent.Get(), main.url);
        Ui::SetText(mainRewardValueText.Get(), main.stuffName);
        Ui::SetText(mainRewardTodayValueText.Get(), main.stuffName);
        Ui::SetInteractable(mainRewardButton.Get(), main.canGetReward);
        Ui::SetActive(mainRewardTodayGroupGO.Get(), main.canGetReward);
        Ui::SetActive(mainShineGO.Get(), main.canGetReward);
        Ui::SetActive(mainRewardNotTodayGroupGO.Get(), !main.canGetReward);
        const std::int32_t id = main.id;
        Ui::Bind(mainRewardButton.Get(), [this, id] {
            if (auto* banner = resultAnimScript.Get()) {
                // The close action is set before the request goes out, so it is in place when the
                // result banner plays. Without a banner the reward is still requested, but this
                // handler does not close the window.
                banner->SetOnEndAnimationAction([this] { ClosePopup(); });
            }
            BonusBuffer::CollectWeeklyBonus(id);
        });
    } else {
        engine::Log::Warning("Weekly bonus with " + std::to_string(stuff.size()) +
                             " entries: the main reward is left as it is");
    }
    // Extra entries are allowed, too few are not: four entries for six cards would read past the
    // end, so no card is filled.
    if (!cardScripts.empty() && stuff.size() >= cardScripts.size()) {
        for (size_t i = 0; i < cardScripts.size(); ++i) {
            if (auto* card = cardScripts[i].Get()) {
                card->InitItems(stuff[i], true);
            }
        }
    }
}

void WeeklyBonusPopupScript::OnDestroy() {
    Ui::AskHudState();
}

void WeeklyBonusPopupScript::ClosePopup() {
    if (!closed_) {
        closed_ = true;
        Popup::ClosePopup();
    }
}

}  // namespace Bonus
