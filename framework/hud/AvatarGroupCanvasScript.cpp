/*
 * Shows the player's own record in the HUD and keeps the badge in step with the notification
 * counts. Just one group at a time claims the static instance, and only a group that has claimed
 * it listens for user info and joins the notifications manager. The claim is tried in Awake and,
 * if another group holds it, again on each Update. A live group requests the user info, and the
 * reply arrives through the messenger in OnUserInfo, which fills the widgets that are set.
 */
#include "framework/hud/AvatarGroupCanvasScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/text/Utils.hpp"

#include <cmath>
#include <limits>

namespace {

// A server float as a whole number, toward zero; out of range and NaN are clamped first.
std::int64_t WholeNumber(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = 9.2233720368547748e18;  // the largest double below 2^63
    const double v = static_cast<double>(value);
    // Converting a double outside the int64 range is undefined, so both ends are answered before
    // the cast. 1e20 gives the largest int64, while -2.7 reaches the cast and gives -2.
    if (v <= lo) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (v >= hi) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

void AvatarGroupCanvasScript::DescribeFields(engine::FieldList<AvatarGroupCanvasScript>& f) {
    f.Field("avatarButton", &AvatarGroupCanvasScript::avatarButton)
        .Field("avatarComponent", &AvatarGroupCanvasScript::avatarComponent)
        .Field("userNameText", &AvatarGroupCanvasScript::userNameText)
        .Field("levelText", &AvatarGroupCanvasScript::levelText)
        .Field("progressText", &AvatarGroupCanvasScript::progressText)
        .Field("vipText", &AvatarGroupCanvasScript::vipText)
        .Field("progressBar", &AvatarGroupCanvasScript::progressBar)
        .Field("indicatorGO", &AvatarGroupCanvasScript::indicatorGO)
        .Field("levelUpSound", &AvatarGroupCanvasScript::levelUpSound);
}

void AvatarGroupCanvasScript::Awake() {
    TakeOver();
}

// Returns whether this group is live after the call. Listeners are added only on the call that
// makes the claim, so repeated calls from Update do not add them twice.
bool AvatarGroupCanvasScript::TakeOver() {
    if (live_ || instance) {
        return live_;
    }
    live_ = true;
    instance = this;
    Messenger<std::shared_ptr<UserUIView>>::AddListener(
        USER_COMMAND::USER_INFO, {this, &AvatarGroupCanvasScript::OnUserInfo}, gameObject());
    SubscribeBadge();
    return true;
}

void AvatarGroupCanvasScript::Start() {
    // Remembers whether the user info was requested here. A group that was not live yet leaves it
    // false, and Update sends the request once the claim succeeds.
    started_ = live_;
    if (live_) {
        UserBuffer::GetUIUserInfo();
    }
}

void AvatarGroupCanvasScript::Update() {
    // the group of the scene being left may still be live when this one wakes
    if (!live_ && TakeOver() && !started_) {
        started_ = true;
        UserBuffer::GetUIUserInfo();
    }
}

void AvatarGroupCanvasScript::OnEnable() {
    if (!live_) {
        return;
    }
    // Joining comes first, so the counts below are read from a manager that appeared since the
    // last enable. Reading them again here sets the badge without waiting for a change event.
    SubscribeBadge();
    if (const auto* manager = manager_.Get()) {
        currentNewsCount = manager->GetNotificationsCount(NOTIFICATION_TYPE::NEWS);
        currentSupportCount = manager->GetNotificationsCount(NOTIFICATION_TYPE::SUPPORT);
    }
    UpdateIndicator();
}

void AvatarGroupCanvasScript::SubscribeBadge() {
    // a manager that came after this group (or replaced a destroyed one) is joined on the next enable
    auto* manager = UINotificationsManager::instance.Get();
    // The manager already joined is skipped; otherwise each enable would add the same handlers
    // again.
    if (manager == nullptr || manager == manager_.Get()) {
        return;
    }
    manager_ = manager;
    manager->onNewsCountChanged.Add({this, &AvatarGroupCanvasScript::OnNewsCountChanged});
    manager->onSupportCountChanged.Add({this, &AvatarGroupCanvasScript::OnSupportCountChanged});
}

// Removes the handlers from the manager they were added to, which manager_ remembers, and not from
// whatever the static instance holds now.
void AvatarGroupCanvasScript::OnDestroy() {
    if (auto* manager = manager_.Get()) {
        manager->onNewsCountChanged.Remove({this, &AvatarGroupCanvasScript::OnNewsCountChanged});
        manager->onSupportCountChanged.Remove({this, &AvatarGroupCanvasScript::OnSupportCountChanged});
    }
}

void AvatarGroupCanvasScript::OnNewsCountChanged(std::int32_t count) {
    currentNewsCount = count;
    UpdateIndicator();
}

void AvatarGroupCanvasScript::OnSupportCountChanged(std::int32_t count) {
    currentSupportCount = count;
    UpdateIndicator();
}

void AvatarGroupCanvasScript::UpdateIndicator() {
    if (auto* indicator = indicatorGO.Get()) {
        // One badge serves both counts: it shows while either is above 0 and hides when both are
        // 0.
        indicator->SetActive(currentNewsCount > 0 || currentSupportCount > 0);
    }
}

std::string AvatarGroupCanvasScript::ProgressText(float currentProgress, float maxProgress) {
    using F = Utils::SHORTEN_NUMBER_FORMAT;
    return Utils::ShortenLargeNumber(WholeNumber(currentProgress), F::FLOAT_TWO_DIGITS) + "/" +
           Utils::ShortenLargeNumber(WholeNumber(maxProgress), F::FLOAT_TWO_DIGITS);
}

float AvatarGroupCanvasScript::ProgressFraction(float currentProgress, float maxProgress) {
    // Written as a negated comparison so that a NaN maximum also ends here, since every comparison
    // with NaN is false.
    if (!(maxProgress > 0)) {
        return 0;
    }
    // 30 of 120 gives 0.25. An infinite or NaN progress makes the quotient non-finite and the bar
    // shows 0.
    const float fraction = currentProgress / maxProgress;
    return std::isfinite(fraction) ? fraction : 0;
}

void AvatarGroupCanvasScript::OnUserInfo(const std::shared_ptr<UserUIView>& view) {
    if (!view) {
        engine::Log::Warning("USER_INFO without a record: the player block keeps what it shows");
        return;
    }
    // The profile action is bound again with the id from each record, so the button follows the
    // current user.
    UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::PROFILE, view->userId, avatarButton.Get());
    if (auto* label = userNameText.Get()) {
        label->SetText(Utils::ShortenNickname(view->userName, 9));
    }
    if (auto* label = levelText.Get()) {
        label->SetText(std::to_string(view->accountLevel));
    }
    if (auto* bar = progressBar.Get()) {
        bar->SetNormalizedValue(ProgressFraction(view->currentProgress, view->maxProgress),
                                engine::ui::Notify::No);
    }
    if (auto* label = progressText.Get()) {
        label->SetText(ProgressText(view->currentProgress, view->maxProgress));
    }
    if (auto* label = vipText.Get()) {
        label->SetText(view->vipText);
    }
    userId = view->userId;
    // The static copy is what GetUserId returns; userId above belongs to this group alone.
    playerId_ = view->userId;
    if (auto* avatar = avatarComponent.Get(); avatar != nullptr && SpritesManager::Instance != nullptr) {
        SpritesManager::Instance->GetAsset(view->avatarUrl,
                                           static_cast<AssetContainer<engine::Sprite>*>(avatar));
    }
    // -1 means no record has come yet, so a first record at level 12 is silent and a following one
    // at level 13 plays the sound. The test has to come before the stored level is overwritten
    // below.
    if (currentAccountLevel != -1 && currentAccountLevel != view->accountLevel && levelUpSound &&
        AudioScript::Instance != nullptr) {
        AudioScript::Instance->Play(levelUpSound);
    }
    currentAccountLevel = view->accountLevel;
}
