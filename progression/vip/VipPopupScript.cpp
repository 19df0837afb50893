/*
 * Fills the VIP window from a view record and animates its progress bar between two records.
 * InitItems decides the path: a first view, or one with the same level and progress, goes straight
 * to Redraw, while a changed one goes through RunProgress, which ends in Redraw. Redraw is the one
 * place that binds the buttons, switches the groups and restarts the timers. The requests sent by
 * buttons and timers go to UserBuffer and their results are not read here; the window changes when
 * a new view is passed in.
 */
#include "progression/vip/VipPopupScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/account/ProgressionUi.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace VIP {

namespace Ui = Progression::Ui;

void VipPopupScript::DescribeFields(engine::FieldList<VipPopupScript>& f) {
    using S = VipPopupScript;
    f.Field("backBtn", &S::backBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("getFreeVipPointsBtn", &S::getFreeVipPointsBtn)
        .Field("getGiftBtn", &S::getGiftBtn)
        .Field("progressGroupGO", &S::progressGroupGO)
        .Field("maxLevelGroupGO", &S::maxLevelGroupGO)
        .Field("freePointsBtnGroupGO", &S::freePointsBtnGroupGO)
        .Field("freePointsTimerGroupGO", &S::freePointsTimerGroupGO)
        .Field("giftShineGO", &S::giftShineGO)
        .Field("giftTimerGroupGO", &S::giftTimerGroupGO)
        .Field("giftGrayscale", &S::giftGrayscale)
        .Field("vipLevelText", &S::vipLevelText)
        .Field("progressText", &S::progressText)
        .Field("freePointsAmountText", &S::freePointsAmountText)
        .Field("freePointsButtonAmountText", &S::freePointsButtonAmountText)
        .Field("freePointsButtonDescText", &S::freePointsButtonDescText)
        .Field("freePointsTimerText", &S::freePointsTimerText)
        .Field("giftTimerText", &S::giftTimerText)
        .Field("infosTransform", &S::infosTransform)
        .Field("infosPrefab", &S::infosPrefab)
        .Field("progressSlider", &S::progressSlider)
        .Field("levelComponents", &S::levelComponents)
        .Field("vipPointsIconComponents", &S::vipPointsIconComponents)
        .Field("dailyVIPRewardSound", &S::dailyVIPRewardSound);
}

// The suffix keeps the two countdowns of one window apart. Starting and clearing must use the same
// name, so both go through this method.
std::string VipPopupScript::FreePointsTimerName() const {
    return Ui::TimerName(*this) + "freePoints";
}

std::string VipPopupScript::GiftTimerName() const {
    return Ui::TimerName(*this) + "gift";
}

void VipPopupScript::InitItems(const std::shared_ptr<VipInfoPopupView>& view) {
    if (animating_) {
        // One slot only: if several views arrive during a run, the last one replaces the earlier
        // ones.
        pending_ = view;  // shown when the running bar ends
        return;
    }
    // currentView is empty before the first view, which is therefore drawn without a run. A
    // difference in either direction starts the bar; a view in which only a timer changed does
    // not.
    if (currentView && (currentView->currentVipLevelProgress.value != view->currentVipLevelProgress.value ||
                        currentView->currentVipLevel != view->currentVipLevel)) {
        animating_ = true;
        StartTask(RunProgress(view));
        return;
    }
    Redraw(view);
}

void VipPopupScript::Redraw(const std::shared_ptr<VipInfoPopupView>& view) {
    currentView = view;
    firstInit = false;
    // a refused request answers with an unchanged view: the button must work again
    waitCollectResult = false;
    // All three buttons share this action, and ClosePopup lets just the first call through.
    const auto close = [this] { ClosePopup(); };
    Ui::Bind(backBtn.Get(), close);
    Ui::Bind(closeBtn.Get(), close);
    Ui::Bind(parentBtn.Get(), close);
    Ui::Bind(getFreeVipPointsBtn.Get(), [this] { OnFreePoints(); });
    Ui::Bind(getGiftBtn.Get(), [this] {
        UserBuffer::GetVipGift();
        if (AudioScript::Instance != nullptr && dailyVIPRewardSound) {
            AudioScript::Instance->Play(dailyVIPRewardSound);
        }
    });

    // Ready means no time left. One flag drives the shine, the timer group, the button and the
    // grey tint, so they can't disagree.
    const bool giftReady = view->giftTimer <= 0;
    Ui::SetActive(giftShineGO.Get(), giftReady);
    Ui::SetActive(giftTimerGroupGO.Get(), !giftReady);
    Ui::SetInteractable(getGiftBtn.Get(), giftReady);
    if (auto* grey = giftGrayscale.Get()) {
        grey->SetGrayScaleAmount(giftReady ? 0.0F : 1.0F);
    }
    const std::string points = std::to_string(view->freeVipPoints.value);
    const bool pointsReady = view->freeVipPointsTimer < 1;
    Ui::SetActive(freePointsBtnGroupGO.Get(), pointsReady);
    Ui::SetActive(freePointsTimerGroupGO.Get(), !pointsReady);
    // The amount goes to the label of the group that was just made visible; the other label keeps
    // its old text.
    Ui::SetText(pointsReady ? freePointsButtonAmountText.Get() : freePointsAmountText.Get(), points);
    std::string free = LocalizationHelper::GetLocalizedText("GENERAL_FREE");
    // toupper works byte by byte and needs a non-negative value, hence the unsigned char
    // parameter.
    std::transform(free.begin(), free.end(), free.begin(), [](unsigned char c) { return std::toupper(c); });
    Ui::SetText(freePointsButtonDescText.Get(), free);

    // Icon index 2 is the highest that ShowIcons accepts; from there on the maximum-level group
    // replaces the progress group.
    const bool last = view->vipInfo.currentActiveIcon >= 2;
    Ui::SetActive(progressGroupGO.Get(), !last);
    Ui::SetActive(maxLevelGroupGO.Get(), last);
    Ui::SetText(vipLevelText.Get(), "VIP:" + std::to_string(view->currentVipLevel));
    ShowProgress(static_cast<double>(view->currentVipLevelProgress.value), view->currentVipLevelProgress.max);

    TransformUtils::InstantiateItems<VipSingleInfoItemView>(infosTransform.Get(), infosPrefab,
                                                            view->vipInfo.infoViews, true);
    ShowIcons(*view);
    ShowTimers(*view);
}

void VipPopupScript::ShowProgress(double value, std::int64_t max) {
    shown_ = value;
    // The label rounds down while the slider keeps the fraction: 12.7 of 50 reads "12/50" with the
    // slider at 0.254. A max of zero puts the slider at 0 instead of dividing by it.
    Ui::SetText(progressText.Get(),
                std::to_string(static_cast<std::int64_t>(std::floor(value))) + "/" + std::to_string(max));
    if (auto* slider = progressSlider.Get()) {
        // Notify::No is passed because the value is set by code, not by the player.
        slider->SetNormalizedValue(max > 0 ? static_cast<float>(value / static_cast<double>(max)) : 0.0F,
                                   engine::ui::Notify::No);
    }
}

void VipPopupScript::ShowIcons(const VipInfoPopupView& view) {
    const auto& urls = view.vipInfo.vipLevelIconUrls;
    const int active = view.vipInfo.currentActiveIcon;
    // URLs and icon slots are paired by index, so the lists must be of equal length. Otherwise
    // nothing is loaded, and the point icons below are skipped as well.
    if (urls.empty() || urls.size() != levelComponents.size() || active < 0 || active > 2) {
        return;
    }
    for (size_t i = 0; i < urls.size(); ++i) {
        auto* icon = levelComponents[i].Get();
        if (icon == nullptr) {
            continue;
        }
        Ui::Load(icon, urls[i]);
        // The highlight is the Image on the icon's parent, enabled for the active index and
        // disabled for the others.
        if (auto* parent = icon->gameObject()->parent()) {
            if (auto* image = parent->GetComponent<engine::ui::Image>()) {
                image->SetEnabled(static_cast<int>(i) == active);
            }
        }
    }
    for (auto& icon : vipPointsIconComponents) {
        Ui::Load(icon.Get(), view.freeVipPoints.url);
    }
}

void VipPopupScript::ShowTimers(const VipInfoPopupView& view) {
    auto* queue = QueueCoroutineManager::Instance;
    if (queue == nullptr) {
        return;
    }
    const auto run = [queue](const std::string& name, std::int64_t left, AbstractText* text) {
        // A countdown that has run out is cleared by name, so one left from an earlier view does
        // not go on. The callback captures nothing and so does not depend on this window.
        if (left <= 0) {
            queue->ClearTimer(name);
        } else {
            queue->RunTimer(name, left, text, [] { UserBuffer::GetVipInfo(); });
        }
    };
    run(FreePointsTimerName(), view.freeVipPointsTimer, freePointsTimerText.Get());
    run(GiftTimerName(), view.giftTimer, giftTimerText.Get());
}

void VipPopupScript::OnFreePoints() {
    if (waitCollectResult) {
        return;
    }
    // Blocks further requests until Redraw clears the flag. A view that arrives while the bar is
    // running clears it only once the run is over.
    waitCollectResult = true;
    UserBuffer::GetFreeVipPoints();
}

// Runs the bar in one leg, or in two on a level-up: first to the old maximum, then from zero to
// the new value. From 80/100 to 20/200 one level higher, the first leg covers 20 points at 10 per
// second, and the second goes from 0 to 20 out of 200 at the same rate. Each leg of non-zero
// length takes about two seconds.
engine::Task VipPopupScript::RunProgress(std::shared_ptr<VipInfoPopupView> next) {
    const auto old = currentView;
    const bool levelUp = old->currentVipLevel < next->currentVipLevel;
    co_await engine::NextFrame{};
    double progress = static_cast<double>(old->currentVipLevelProgress.value);
    double target = static_cast<double>(levelUp ? old->currentVipLevelProgress.max : next->currentVipLevelProgress.value);
    std::int64_t max = levelUp ? old->currentVipLevelProgress.max : next->currentVipLevelProgress.max;
    // Without a level-up the only leg counts as the second, so the loop ends when it reaches its
    // target.
    bool secondRun = !levelUp;
    double rate = std::abs(target - progress) / 2.0;
    for (;;) {
        const double step = rate * engine::Time::deltaTime();
        // A leg of zero length has rate 0 and finishes at once. Otherwise the last step snaps to
        // the target, so the bar can't overshoot it.
        const bool reached = rate <= 0 || std::abs(target - progress) <= step;
        progress = reached ? target : progress + (target > progress ? step : -step);
        ShowProgress(progress, max);
        if (reached) {
            if (secondRun) {
                break;
            }
            secondRun = true;
            progress = 0;
            target = static_cast<double>(next->currentVipLevelProgress.value);
            max = next->currentVipLevelProgress.max;
            rate = target / 2.0;
        }
        co_await engine::NextFrame{};
    }
    old->currentVipLevelProgress.value = next->currentVipLevelProgress.value;
    old->currentVipLevel = next->currentVipLevel;
    animating_ = false;
    // A view that arrived during the run wins over next and is drawn directly, without a run of
    // its own. The exchange empties pending_, so it can't be shown again after a later run.
    Redraw(pending_ ? std::exchange(pending_, nullptr) : next);
}

void VipPopupScript::OnDestroy() {
    // The timers are held by the queue manager under their names, so they have to be cleared
    // there; they write to texts of this window.
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(FreePointsTimerName());
        queue->ClearTimer(GiftTimerName());
    }
}

void VipPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    // Set before the base call, so a repeated call during closing returns early.
    closed_ = true;
    Popup::ClosePopup();
}

}  // namespace VIP
