/*
 * Runs a gift window through two steps, open and collect, and claims the reward when the window is
 * destroyed. InitItems fills the texts and rewards and binds the buttons, Open reveals the rewards
 * and turns the green button into the collect button, and Collect closes the window. The flags
 * opened_, collecting_ and closed_ let each step happen once per instance, since InitItems does
 * not reset them.
 */
#include "progression/account/AccountLevelUpPopupScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace Account {

namespace Ui = Progression::Ui;

void AccountLevelUpPopupScript::DescribeFields(engine::FieldList<AccountLevelUpPopupScript>& f) {
    using S = AccountLevelUpPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("greenBtn", &S::greenBtn)
        .Field("boxBtn", &S::boxBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("descriptionText", &S::descriptionText)
        .Field("greenBtnText", &S::greenBtnText)
        .Field("giftText", &S::giftText)
        .Field("boxImage", &S::boxImage)
        .Field("openedBoxGO", &S::openedBoxGO)
        .Field("rewardsContainer", &S::rewardsContainer)
        .Field("rewardsPrefab", &S::rewardsPrefab)
        .Field("levelUpSound", &S::levelUpSound)
        .Field("anim", &S::anim)
        .Field("particle", &S::particle);
}

void AccountLevelUpPopupScript::InitItems(const std::shared_ptr<AccountLevelUpPopupView>& view) {
    // Kept because Open needs the reward count later. The view must not be null, as it is read
    // right below.
    currentView = view;
    Ui::SetText(descriptionText.Get(), view->levelUpDescription);
    Ui::Bind(closeBtn.Get(), [this] { Collect(); });
    Ui::Bind(parentBtn.Get(), [this] { Collect(); });
    // Bound already but switched off until Open, so the window cannot be closed through them
    // before the box is opened.
    Ui::SetInteractable(closeBtn.Get(), false);
    Ui::SetInteractable(parentBtn.Get(), false);
    Ui::Bind(greenBtn.Get(), [this] { Open(); });
    Ui::Bind(boxBtn.Get(), [this] { Open(); });
    TransformUtils::InstantiateItems<StuffView>(rewardsContainer.Get(), rewardsPrefab, view->rewards.stuffs, true);
    Ui::SetText(giftText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_YOUR_GIFT"));
    Ui::SetText(greenBtnText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_OPEN"));
    if (AudioScript::Instance != nullptr && levelUpSound) {
        AudioScript::Instance->Play(levelUpSound);
    }
}

void AccountLevelUpPopupScript::Open() {
    if (opened_ || !currentView) {
        return;
    }
    opened_ = true;
    // Four rewards still show the opened box, five hide it.
    Ui::SetActive(openedBoxGO.Get(), currentView->rewards.stuffs.size() < OPENED_BOX_MAX_REWARDS);
    if (auto* box = boxImage.Get()) {
        // The box image stops catching pointer events. boxBtn stays bound to Open, where the
        // opened_ check ignores further calls.
        box->SetRaycastTarget(false);
    }
    Ui::SetText(greenBtnText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_GET"));
    Ui::Bind(greenBtn.Get(), [this] { Collect(); });
    Ui::SetInteractable(closeBtn.Get(), true);
    Ui::SetInteractable(parentBtn.Get(), true);
    Ui::SetText(giftText.Get(), LocalizationHelper::GetLocalizedText("GENERAL_YOUR_REWARD"));
    if (auto* animator = anim.Get()) {
        animator->SetTrigger("Open");
    }
    if (auto* particles = particle.Get()) {
        particles->Stop();
    }
}

void AccountLevelUpPopupScript::Collect() {
    // Three buttons lead here once the box is open, and only the first press counts.
    if (collecting_) {
        return;
    }
    collecting_ = true;
    if (auto* animator = anim.Get()) {
        animator->SetTrigger("Collect");
    }
    // placeholder art has no collect clip whose end event would close the window
    OnCollectAnimationEnd();
}

void AccountLevelUpPopupScript::OnDestroy() {
    // Claimed here and not in Collect, so a window destroyed without being collected still claims
    // its reward.
    UserBuffer::TakeLevelUpReward();
}

void AccountLevelUpPopupScript::ClosePopup() {
    if (!closed_) {
        // Set before the base call, so a second close, even one made during the first, does
        // nothing.
        closed_ = true;
        Popup::ClosePopup();
    }
}

}  // namespace Account
