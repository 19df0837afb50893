/*
 * Enters the shop's component classes into the engine's component registry, each under a text
 * name. Register holds no state of its own and is a plain list, so a new component needs both its
 * header included here and a line in that list.
 */
#include "progression/shop/ShopComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "progression/shop/BindSocialOfferPopupScript.hpp"
#include "progression/shop/OfferPopupScript.hpp"
#include "progression/shop/PopupShopScript.hpp"
#include "progression/shop/ShopBuyStuffAnimScript.hpp"
#include "progression/shop/ShopItemScript.hpp"
#include "progression/shop/ShopSubscribeItemScript.hpp"

// For the cards the name is the same text their TypeName() returns, so the two have to change
// together. The abstract ShopItemScript has no line, because its pure virtual InitItems keeps it
// from being instantiated. SubscribePopupScript and BindSocialOfferPopupScript carry no prefix
// since they are in the global namespace.
void ShopComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Shop::PopupShopScript>("Shop::PopupShopScript");
    ComponentRegistry::Register<Shop::ShopGoldItemScript>("Shop::ShopGoldItemScript");
    ComponentRegistry::Register<Shop::ShopResourcesItemScript>("Shop::ShopResourcesItemScript");
    ComponentRegistry::Register<Shop::ShopItemsItemScript>("Shop::ShopItemsItemScript");
    ComponentRegistry::Register<Shop::ShopOffersItemScript>("Shop::ShopOffersItemScript");
    ComponentRegistry::Register<Shop::SingleOfferItemScript>("Shop::SingleOfferItemScript");
    ComponentRegistry::Register<Shop::TwoOffersItemScript>("Shop::TwoOffersItemScript");
    ComponentRegistry::Register<Shop::SingleOfferRewardItemScript>("Shop::SingleOfferRewardItemScript");
    ComponentRegistry::Register<Shop::ShopSubscribeItemScript>("Shop::ShopSubscribeItemScript");
    ComponentRegistry::Register<Shop::SubscribeProfitItemScript>("Shop::SubscribeProfitItemScript");
    ComponentRegistry::Register<SubscribePopupScript>("SubscribePopupScript");
    ComponentRegistry::Register<Offers::OfferPopupScript>("Offers::OfferPopupScript");
    ComponentRegistry::Register<BindSocialOfferPopupScript>("BindSocialOfferPopupScript");
    ComponentRegistry::Register<Shop::ShopBuyStuffAnimScript>("Shop::ShopBuyStuffAnimScript");
}
