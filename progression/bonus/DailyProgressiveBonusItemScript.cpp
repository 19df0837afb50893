/*
 * Fills one bonus card from its BonusStuffView and sends the collect request when the card is
 * tapped. InitItems derives a single state from the view, and that state then decides which marks
 * show, how the button reacts and which tint is used. The icon is fitted to its box separately, in
 * the callback of its load, once its sprite is there. The weekly flag changes the caption and the
 * request, not the state rules.
 */
#include "progression/bonus/DailyProgressiveBonusItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/bonus/BonusBuffer.hpp"

#include <algorithm>

namespace Bonus {

namespace Ui = Progression::Ui;

void DailyProgressiveBonusItemScript::DescribeFields(engine::FieldList<DailyProgressiveBonusItemScript>& f) {
    using S = DailyProgressiveBonusItemScript;
    f.Field("backgroundComponent", &S::backgroundComponent)
        .Field("iconComponent", &S::iconComponent)
        .Field("button", &S::button)
        .Field("nameText", &S::nameText)
        .Field("amountText", &S::amountText)
        .Field("bottomCanCollectGO", &S::bottomCanCollectGO)
        .Field("bottomCanCollectText", &S::bottomCanCollectText)
        .Field("completedGO", &S::completedGO)
        .Field("unavailableColor", &S::unavailableColor)
        .Field("shineGO", &S::shineGO);
}

// The amount is tested first, so a reward of 0 counts as collected even when canGetReward is true.
DailyProgressiveBonusItemScript::State DailyProgressiveBonusItemScript::StateOf(const BonusStuffView& view) {
    if (view.value <= 0) {
        return State::COLLECTED;
    }
    return view.canGetReward ? State::COLLECTABLE : State::NOT_YET;
}

// The longer side decides: 300 by 200 gives 150 / 300 = 0.5, while 100 by 80 stays at 1. A size of
// zero also gives 1, so nothing is divided by zero.
float DailyProgressiveBonusItemScript::IconScale(float width, float height) {
    const float larger = std::max(width, height);
    return larger > ICON_BOX ? ICON_BOX / larger : 1.0F;
}

void DailyProgressiveBonusItemScript::FitIcon() {
    auto* icon = iconComponent.Get();
    auto sprite = icon ? icon->GetSprite() : nullptr;
    if (!sprite) {
        return;
    }
    // Native size comes first because the scale is worked out from the sprite's own size.
    icon->SetNativeSize();
    const float scale = IconScale(sprite->size().x, sprite->size().y);
    engine::ui::RectTransform::Of(icon->gameObject())->SetLocalScale({scale, scale, 1});
}

void DailyProgressiveBonusItemScript::InitItems(const BonusStuffView& view, bool weekly) {
    isWeeklyBonus = weekly;
    Ui::Load(backgroundComponent.Get(), view.backgroundUrl);
    // The callback looks the card up again through the Ref, so an icon that arrives after the card
    // is destroyed is ignored.
    const engine::Ref<DailyProgressiveBonusItemScript> self(this);
    Ui::Load(iconComponent.Get(), view.url, [self] {
        if (auto* card = self.Get()) {
            card->FitIcon();
        }
    });
    Ui::SetText(nameText.Get(), view.stuffName);
    Ui::SetText(amountText.Get(), view.value > 0 ? std::to_string(view.value) : "");
    Ui::SetText(bottomCanCollectText.Get(),
                LocalizationHelper::GetLocalizedText(weekly ? "GENERAL_TODAY" : "GENERAL_COLLECT"));
    state_ = StateOf(view);
    auto* btn = button.Get();
    Ui::SetActive(completedGO.Get(), state_ == State::COLLECTED);
    Ui::SetActive(bottomCanCollectGO.Get(), state_ == State::COLLECTABLE);
    Ui::SetActive(shineGO.Get(), state_ == State::COLLECTABLE);
    if (btn != nullptr) {
        btn->SetTransition(state_ == State::COLLECTED ? engine::ui::Selectable::Transition::NONE
                                                      : engine::ui::Selectable::Transition::COLOR_TINT);
        btn->SetInteractable(state_ == State::COLLECTABLE);
    }
    // A collected card keeps the colours it has; the other two states are tinted below.
    if (state_ == State::COLLECTED) {
        return;
    }
    const engine::Color tint = state_ == State::COLLECTABLE ? engine::Color{1, 1, 1, 1} : unavailableColor;
    if (auto* t = nameText.Get()) {
        t->SetColor(tint);
    }
    if (auto* t = amountText.Get()) {
        t->SetColor(tint);
    }
    if (auto* icon = iconComponent.Get()) {
        if (auto* image = icon->gameObject()->GetComponent<engine::ui::Image>()) {
            image->SetColor(tint);
        }
    }
    if (state_ == State::COLLECTABLE) {
        // The id is copied because the view is just a reference and may be gone when the tap
        // comes.
        const std::int32_t id = view.id;
        Ui::Bind(btn, [id, weekly] {
            if (weekly) {
                BonusBuffer::CollectWeeklyBonus(id);
            } else {
                BonusBuffer::CollectDailyBonus(id);
            }
        });
    }
}

}  // namespace Bonus
