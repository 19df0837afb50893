/*
 * Declares a subscription view as three nested components: a popup that refers to a carousel, a
 * carousel that refers to two reward panels, and the panel with its texts and sprites. Each level
 * has its own InitItems and takes a narrower input: the popup a shared view record, the carousel a
 * tab with a list of page strings, the panel a single ShopStuffView. Between calls the carousel
 * keeps its page records, the current index and a busy flag.
 */
#pragma once
// The subscription carousel: one page per subscription (main reward, optional extra reward, and one action
// element: collect, buy, a countdown to the next reward, or "received"), paged by swipes and dots. One page
// change at a time; swipes and dots during a change are dropped.
#include "core/records/ShopStuffView.hpp"
#include "core/records/ShopTab.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/SubscribePopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/SwipeListener.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
// A forward declaration is enough here, because DescribeFields only takes the list by reference.
template <class T>
class FieldList;
}

namespace Shop {

class SubscribeProfitItemScript : public engine::Component {
public:
    engine::Ref<AbstractText> typeHeaderText;
    engine::Ref<AbstractText> additionalHeaderText;
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<AbstractText> amountText;

    void InitItems(const ShopStuffView& reward);
    std::string TypeName() const override { return "Shop::SubscribeProfitItemScript"; }
    static void DescribeFields(engine::FieldList<SubscribeProfitItemScript>& f);
};

class ShopSubscribeItemScript : public engine::Component {
public:
    engine::Ref<AbstractText> headerText;
    engine::Ref<SubscribeProfitItemScript> leftSubscribeItem;
    engine::Ref<SubscribeProfitItemScript> rightSubscribeItem;
    engine::Ref<engine::SceneObject> plusGO;
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> buttonText;
    engine::Ref<AbstractText> timerText;
    engine::Ref<AbstractText> bottomDescText;
    engine::Ref<engine::SceneObject> dotsContainer;
    // Held by shared_ptr, unlike the Refs around it: this is a template to make dots from, not an
    // object in the scene.
    std::shared_ptr<engine::Template> dotPrefab;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<SwipeListener> swipeListener;

    std::vector<SubscribeStuffView> subscribes;
    std::vector<engine::Ref<SingleActionButton>> dotBtns;
    bool changing = false;
    // -1 is no valid index into a vector, so it can stand for "no page yet" and differs from page
    // 0.
    int currentId = -1;

    void Awake() override;
    void InitItems(SHOP_TAB tab, const std::vector<std::string>& pages);
    void Next();
    void Previous();
    void ShowPage(int index);
    // The countdown's name: this carousel's own text form and the reward's item id.
    std::string TimerName(const ShopStuffView& mainReward) const;

    std::string TypeName() const override { return "Shop::ShopSubscribeItemScript"; }
    static void DescribeFields(engine::FieldList<ShopSubscribeItemScript>& f);

private:
    void StartChange();
    // A coroutine, so a change can span several frames; index is taken by value and stays valid
    // across each suspension.
    engine::Task ChangePage(int index);
    void BuildDots();
};

}  // namespace Shop

class SubscribePopupScript : public Popup<SubscribePopupView> {
public:
    engine::Ref<Shop::ShopSubscribeItemScript> mainScript;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> closeBtn;

    using Popup::InitItems;
    // Overrides one InitItems; the using line above keeps the base's other overloads visible,
    // which this declaration would otherwise hide.
    void InitItems(const std::shared_ptr<SubscribePopupView>& view) override;
    std::string TypeName() const override { return "SubscribePopupScript"; }
    static void DescribeFields(engine::FieldList<SubscribePopupScript>& f);
};
