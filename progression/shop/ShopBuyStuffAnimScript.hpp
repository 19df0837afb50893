#pragma once
// The short banner that ends a game-currency purchase or a collected reward inside the window that started
// it: a header, the received amount and its icon. Results come from the bus, wait in arrival order and are
// shown one at a time; the next one only after the show animation's end event or a tap on the banner.
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/shop/ShopPurchasingResultView.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Shop {

class ShopBuyStuffAnimScript : public engine::Component, public engine::AnimationEventReceiver {
public:
    enum class ANIM_PARENT { SHOP = 0, PAID_QUEST = 1, DAILY_PROGRESSIVE_BONUS = 2, WEEKLY_BONUS = 3 };

    engine::Ref<engine::Animator> anim;
    engine::Ref<AbstractText> headerText;
    engine::Ref<AbstractText> amountText;
    engine::Color successColor = engine::Color::White();
    engine::Color failColor = engine::Color::White();
    engine::Ref<ComponentSpriteScript> stuffComponent;
    engine::Ref<SingleActionButton> btn;
    ANIM_PARENT parent = ANIM_PARENT::SHOP;

    std::function<void()> onEndAnimAction;
    std::deque<ShopPurchasingResultView> resultQueue;
    bool animProcessed = false;

    void Awake() override;

    void AddResultAnimation(const std::shared_ptr<ShopPurchasingResultView>& result);
    void SetOnEndAnimationAction(std::function<void()> action) { onEndAnimAction = std::move(action); }
    void OnEndAnimationEvent();
    void Show();
    void OnAnimationEvent(std::string_view function) override;

    // The header's localization key for the banner's window and the outcome.
    static std::string HeaderKey(ANIM_PARENT parent, bool success);

    std::string TypeName() const override { return "Shop::ShopBuyStuffAnimScript"; }
    static void DescribeFields(engine::FieldList<ShopBuyStuffAnimScript>& f);

private:
    engine::Task ProcessQueue();
    void ShowResult(const ShopPurchasingResultView& result);
};

}  // namespace Shop
