/*
 * Shows result banners one after another. Listeners set up in Awake append to resultQueue, and
 * ProcessQueue, an endless task, takes the front result when animProcessed is false. ShowResult
 * fills the texts and the icon, and Show fires the animation. animProcessed stays true while a
 * banner is up and is lowered by the button or by the end of the animation, which lets the next
 * result through.
 */
#include "progression/shop/ShopBuyStuffAnimScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/bonus/BonusCommand.hpp"
#include "progression/quest/QuestCommand.hpp"
#include "framework/widgets/Ui.hpp"

namespace Shop {

void ShopBuyStuffAnimScript::DescribeFields(engine::FieldList<ShopBuyStuffAnimScript>& f) {
    using S = ShopBuyStuffAnimScript;
    f.Field("anim", &S::anim)
        .Field("headerText", &S::headerText)
        .Field("amountText", &S::amountText)
        .Field("successColor", &S::successColor)
        .Field("failColor", &S::failColor)
        .Field("stuffComponent", &S::stuffComponent)
        .Field("btn", &S::btn)
        .Field("parent", &S::parent);
}

void ShopBuyStuffAnimScript::Awake() {
    // The lambda is generic because the commands come from different enums while their listeners
    // all take the same result type.
    const auto add = [this](auto command) {
        Messenger<std::shared_ptr<ShopPurchasingResultView>>::AddListener(
            command, [this](const std::shared_ptr<ShopPurchasingResultView>& r) { AddResultAnimation(r); },
            gameObject());
    };
    add(SHOP_COMMAND::BUY_STUFF);
    add(QUEST_COMMAND::GET_PAID_QUEST_REWARD);
    add(BONUS_COMMAND::COLLECT_DAILY_BONUS);
    add(BONUS_COMMAND::COLLECT_WEEKLY_BONUS);
    Ui::Bind(btn.Get(), [this] {
        if (auto* a = anim.Get()) {
            a->SetTrigger("Default");
        }
        animProcessed = false;
    });
    StartTask(ProcessQueue());
}

void ShopBuyStuffAnimScript::AddResultAnimation(const std::shared_ptr<ShopPurchasingResultView>& result) {
    if (!result) {
        engine::Log::Warning("Purchase result banner: a result without data, not shown");
        return;
    }
    resultQueue.push_back(*result);
}

engine::Task ShopBuyStuffAnimScript::ProcessQueue() {
    // The task waits for a frame's end before it tests anything, so a continue cannot spin within
    // one frame.
    while (true) {
        co_await engine::EndOfFrame{};
        if (animProcessed || resultQueue.empty()) {
            continue;
        }
        animProcessed = true;
        co_await engine::EndOfFrame{};
        if (resultQueue.empty()) {
            continue;
        }
        const ShopPurchasingResultView result = resultQueue.front();
        resultQueue.pop_front();
        ShowResult(result);
    }
}

std::string ShopBuyStuffAnimScript::HeaderKey(ANIM_PARENT parent, bool success) {
    switch (parent) {
        case ANIM_PARENT::SHOP:
            return success ? "SHOP_PURCHASE_SUCCESS" : "SHOP_PURCHASE_FAIL";
        case ANIM_PARENT::PAID_QUEST:
        case ANIM_PARENT::DAILY_PROGRESSIVE_BONUS:
            return success ? "POPUP_PAID_QUEST_COLLECT_REWARD_SUCCESS" : "POPUP_PAID_QUEST_COLLECT_REWARD_FAIL";
        // A failed weekly bonus uses the paid quest failure key; only its success has a key of its
        // own.
        case ANIM_PARENT::WEEKLY_BONUS:
            return success ? "POPUP_WEEKLY_BONUS_COLLECT_REWARD_SUCCESS" : "POPUP_PAID_QUEST_COLLECT_REWARD_FAIL";
    }
    return std::string();
}

void ShopBuyStuffAnimScript::ShowResult(const ShopPurchasingResultView& result) {
    const std::string key = HeaderKey(parent, result.success);
    if (auto* header = headerText.Get()) {
        header->SetText(key.empty() ? std::string() : LocalizationHelper::GetLocalizedText(key));
        header->SetColor(result.success ? successColor : failColor);
    }
    ComponentSpriteScript* icon = stuffComponent.Get();
    // A failure or a missing icon shows the banner right away with the icon hidden; a failure also
    // blanks the amount text.
    if (!result.success || result.iconUrl.empty() || icon == nullptr) {
        Ui::SetText(amountText.Get(), result.success ? result.amountDescription : std::string());
        Ui::SetActive(icon, false);
        Show();
        return;
    }
    Ui::SetText(amountText.Get(), result.amountDescription);
    // The icon is activated before the load because Show sets its native size only when it is
    // active. Show is left to the callback so that the banner does not appear ahead of its
    // picture, and the Ref covers a banner destroyed in the meantime.
    Ui::SetActive(icon, true);
    engine::Ref<ShopBuyStuffAnimScript> self(this);
    icon->SetUrl(result.iconUrl, [self] {
        if (auto* banner = self.Get()) {
            banner->Show();
        }
    });
}

void ShopBuyStuffAnimScript::Show() {
    if (auto* icon = stuffComponent.Get(); icon != nullptr && icon->gameObject()->activeSelf()) {
        icon->SetNativeSize();
    }
    if (auto* a = anim.Get()) {
        a->SetTrigger("Show");
    }
}

void ShopBuyStuffAnimScript::OnEndAnimationEvent() {
    // The action runs while animProcessed is still true, so a result queued from inside it waits
    // until the flag drops.
    if (onEndAnimAction) {
        onEndAnimAction();
    }
    animProcessed = false;
}

void ShopBuyStuffAnimScript::OnAnimationEvent(std::string_view function) {
    // Animation events arrive by name, and names other than this one are ignored.
    if (function == "OnEndAnimationEvent") {
        OnEndAnimationEvent();
    }
}

}  // namespace Shop
