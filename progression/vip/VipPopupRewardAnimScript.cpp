/*
 * Plays the reveal of a received VIP gift. The gift message reaches OnGift, which stores a copy of
 * the record, activates the panel and passes control to the ShowRewards task. That task builds the
 * hidden instances, waits until count is back to zero, reveals them in order and ends in
 * OnHideAnimationEnd, which empties the panel and requests the VIP info again. The task and the
 * icon callbacks share count and instances_ through a Ref to the panel, which they test before use
 * because the panel can go away while they wait.
 */
#include "progression/vip/VipPopupRewardAnimScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/account/ProgressionUi.hpp"

namespace VIP {

namespace Ui = Progression::Ui;

void VipPopupRewardAnimScript::DescribeFields(engine::FieldList<VipPopupRewardAnimScript>& f) {
    f.Field("canvasGroup", &VipPopupRewardAnimScript::canvasGroup)
        .Field("rewardPrefab", &VipPopupRewardAnimScript::rewardPrefab)
        .Field("container", &VipPopupRewardAnimScript::container);
}

void VipPopupRewardAnimScript::Awake() {
    // The listener is added before the panel deactivates itself, since the message is what
    // activates it again.
    Messenger<std::shared_ptr<StuffKitView>>::AddListener(
        USER_COMMAND::GET_VIP_GIFT, {this, &VipPopupRewardAnimScript::OnGift}, gameObject());
    gameObject()->SetActive(false);
}

void VipPopupRewardAnimScript::OnGift(const std::shared_ptr<StuffKitView>& rewards) {
    if (!rewards) {
        engine::Log::Warning("VIP gift without a record: nothing to show");
        return;
    }
    // Copied into the member, because the task goes on reading it after this call.
    currentRewards = *rewards;
    gameObject()->SetActive(true);
    if (canvasGroup) {
        canvasGroup->SetAlpha(1);
    }
    // placeholder art has no show clip: its end comes at once
    OnShowAnimationEnd();
}

void VipPopupRewardAnimScript::OnShowAnimationEnd() {
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->RunNow(ShowRewards());
    }
}

engine::Task VipPopupRewardAnimScript::ShowRewards() {
    // The task runs on the queue manager, so it can outlive the panel; self is tested after each
    // wait before members are touched.
    const engine::Ref<VipPopupRewardAnimScript> self(this);
    instances_.clear();
    count = 0;
    auto* list = container.Get();
    if (currentRewards && list != nullptr && rewardPrefab) {
        for (const auto& stuff : currentRewards->stuffs) {
            auto* instance = engine::TemplateLoader::Instantiate(*rewardPrefab, list);
            if (instance == nullptr) {
                continue;
            }
            // hidden by scale, so that its icon still loads
            engine::ui::RectTransform::Of(instance)->SetLocalScale({0, 0, 1});
            // Stored before the icon check below, so an item without an icon is still revealed
            // with its label.
            instances_.emplace_back(instance);
            auto* icon = instance->GetComponentInChildren<ComponentSpriteScript>(true);
            if (auto* label = instance->GetComponentInChildren<AbstractText>(true)) {
                label->SetText(stuff.stuffDesc);
            }
            if (icon == nullptr || stuff.url.empty()) {
                continue;
            }
            // Raised before SetUrl, so a callback that fires at once still balances it. With three
            // items, one of them without a URL, count reaches 2 and the wait ends after two
            // callbacks.
            ++count;
            engine::Ref<ComponentSpriteScript> iconRef(icon);
            icon->SetUrl(stuff.url, [self, iconRef] {
                if (auto* panel = self.Get(); panel != nullptr && iconRef) {
                    iconRef->SetAction({});
                    iconRef->SetNativeSize();
                    --panel->count;
                }
            });
        }
    }
    while (self && self->count > 0) {
        co_await engine::NextFrame{};
    }
    if (!self) {
        co_return;
    }
    // With three items the reveals come 0.3, 0.7 and 1.1 seconds after the icons are ready, and
    // the hide starts at about 3.1 seconds. An empty gift passes through the same waits, 2.3
    // seconds in all.
    co_await engine::WaitSeconds{START_SHOW_REWARDS_DELAY};
    for (size_t i = 0; self && i < instances_.size(); ++i) {
        if (i > 0) {
            co_await engine::WaitSeconds{SINGLE_REWARD_DELAY};
        }
        if (!self) {
            co_return;
        }
        if (auto* instance = instances_[i].Get()) {
            engine::ui::RectTransform::Of(instance)->SetLocalScale({1, 1, 1});
            if (auto* anim = instance->GetComponent<engine::Animator>()) {
                anim->SetTrigger("Show");
            }
        }
    }
    co_await engine::WaitSeconds{HIDE_DELAY};
    if (!self) {
        co_return;
    }
    if (auto* anim = gameObject()->GetComponent<engine::Animator>()) {
        anim->SetTrigger(ANIM_HIDE_TRIGGER);
    }
    OnHideAnimationEnd();
}

void VipPopupRewardAnimScript::OnHideAnimationEnd() {
    gameObject()->SetActive(false);
    // The record and the instances are dropped together, so the next gift starts from an empty
    // container.
    currentRewards.reset();
    TransformUtils::ClearContainer(container.Get());
    instances_.clear();
    UserBuffer::GetVipInfo();
}

void VipPopupRewardAnimScript::OnDestroy() {
    TransformUtils::ClearContainer(container.Get());
}

}  // namespace VIP
