/*
 * Declares the shop's card components and the parts an offer is built from. The tab cards share
 * the base ShopItemScript, so the window can fill any of them through one virtual InitItems. Offer
 * parts are not tab cards: they take decoded records instead of JSON and are reached through
 * FillOffers. Widgets are held as Ref and looked up at each use, and the code copes with one that
 * is not set. Each component names itself in TypeName and lists its template fields in
 * DescribeFields.
 */
#pragma once
// The cards of the shop window, one template per tab; each gets the tab and one JSON text of its content.
// A text that gives no record leaves the card as the template made it (the offers card removes itself).
#include "core/records/ShopStuffView.hpp"
#include "core/records/ShopTab.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/templates/Template.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Shop {

// Base of the tab cards. Derived cards call Decode first and must handle null, which it returns
// instead of throwing for a std::exception raised by a bad text.
class ShopItemScript : public engine::Component {
public:
    // The tab matters to cards that buy with game currency, because it is sent along with the item
    // id; the gold and offers cards ignore it.
    virtual void InitItems(SHOP_TAB tab, const std::string& stuffJson) = 0;

protected:
    // The card's record; none (logged) for a text that does not decode.
    std::shared_ptr<ShopStuffView> Decode(const std::string& stuffJson) const;
};

// A card paid through the store that shows the gold and the VIP points it contains. These come
// from separate entries in the card's contentJson, not from its value.
class ShopGoldItemScript : public ShopItemScript {
public:
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> goldAmountText;
    engine::Ref<AbstractText> vipPointsAmountText;
    // Its parent object is switched on or off with the bonus, so the text needs a parent of its
    // own that holds nothing else the card must keep.
    engine::Ref<AbstractText> bonusText;
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<ComponentSpriteScript> goldIconComponent;
    engine::Ref<ComponentSpriteScript> vipIconComponent;
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> buttonText;

    void InitItems(SHOP_TAB tab, const std::string& stuffJson) override;
    std::string TypeName() const override { return "Shop::ShopGoldItemScript"; }
    static void DescribeFields(engine::FieldList<ShopGoldItemScript>& f);
};

// A card bought with game currency that has no countdown: it is on sale whenever it is shown, and
// the button depends on the owned amount alone.
class ShopResourcesItemScript : public ShopItemScript {
public:
    engine::Ref<AbstractText> descValueText;
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<ComponentSpriteScript> priceComponent;
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> buttonText;

    void InitItems(SHOP_TAB tab, const std::string& stuffJson) override;
    std::string TypeName() const override { return "Shop::ShopResourcesItemScript"; }
    static void DescribeFields(engine::FieldList<ShopResourcesItemScript>& f);
};

class ShopItemsItemScript : public ShopItemScript {
public:
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> descValueText;
    // Shares the card with the button: one of the two is active at a time, and the timer is
    // switched through its parent.
    engine::Ref<AbstractText> timerText;
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<ComponentSpriteScript> priceComponent;
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> buttonText;

    void InitItems(SHOP_TAB tab, const std::string& stuffJson) override;
    // The countdown's name: the stuff kind's name and the item id ("GOLD12").
    static std::string TimerName(const ShopStuffView& card);
    std::string TypeName() const override { return "Shop::ShopItemsItemScript"; }
    static void DescribeFields(engine::FieldList<ShopItemsItemScript>& f);
};

// One reward row, created by SingleOfferItemScript for each entry that decodes.
class SingleOfferRewardItemScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> component;
    engine::Ref<AbstractText> amountText;
    // Activated for a hero reward; other kinds leave it in the state the template gave it.
    engine::Ref<engine::SceneObject> heroGO;

    void InitItems(const StuffView& reward);
    std::string TypeName() const override { return "Shop::SingleOfferRewardItemScript"; }
    static void DescribeFields(engine::FieldList<SingleOfferRewardItemScript>& f);
};

class SingleOfferItemScript : public engine::Component {
public:
    engine::Ref<AbstractText> bonusText;
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> amountText;
    engine::Ref<AbstractText> oldPriceText;
    engine::Ref<AbstractText> buttonText;
    engine::Ref<SingleActionButton> button;
    // Template of a reward row. When it or the container is not set, the offer is shown without
    // its rewards.
    std::shared_ptr<engine::Template> additionalPrefab;
    // Cleared on each fill, so it should hold nothing but reward rows.
    engine::Ref<engine::SceneObject> container;
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<ComponentSpriteScript> icon;

    void InitItems(const ShopStuffView& offer);
    std::string TypeName() const override { return "Shop::SingleOfferItemScript"; }
    static void DescribeFields(engine::FieldList<SingleOfferItemScript>& f);
};

// Two offers side by side. Each half is a complete SingleOfferItemScript already present in the
// template, so nothing is instantiated for the halves themselves.
class TwoOffersItemScript : public engine::Component {
public:
    engine::Ref<SingleOfferItemScript> leftScript;
    engine::Ref<SingleOfferItemScript> rightScript;

    void InitItems(const ShopStuffView& first, const ShopStuffView& second);
    std::string TypeName() const override { return "Shop::TwoOffersItemScript"; }
    static void DescribeFields(engine::FieldList<TwoOffersItemScript>& f);
};

// A countdown around one or two offers. Its own record supplies the time left and the offer texts;
// names, prices and pictures come from the records inside.
class ShopOffersItemScript : public ShopItemScript {
public:
    engine::Ref<AbstractText> timerText;
    engine::Ref<engine::SceneObject> container;
    std::shared_ptr<engine::Template> singleOfferPrefab;
    std::shared_ptr<engine::Template> twoOffersPrefab;
    // Not a template field, which is why DescribeFields leaves it out. FillOffers fills it, and it
    // then serves to name the countdown and to answer GetCurrentProductIds.
    std::vector<std::string> productIds;

    void InitItems(SHOP_TAB tab, const std::string& stuffJson) override;
    const std::vector<std::string>& GetCurrentProductIds() const { return productIds; }
    std::string TypeName() const override { return "Shop::ShopOffersItemScript"; }
    static void DescribeFields(engine::FieldList<ShopOffersItemScript>& f);
};

// The one or two offers of contentJson under container (the offers card and the special offer window);
// the product ids of those shown are appended to productIds.
void FillOffers(const std::vector<std::string>& contentJson, engine::SceneObject* container,
                const std::shared_ptr<engine::Template>& singleOfferPrefab,
                const std::shared_ptr<engine::Template>& twoOffersPrefab, std::vector<std::string>& productIds);

}  // namespace Shop
