/*
 * Connects the SHOP command family to the network layer in both directions. The constructor ties
 * incoming commands to the record types their data is read into, as popups, plain commands or a
 * string; the static methods only send a request and return nothing. A result therefore reaches
 * its user later and elsewhere, as when PopupShopScript listens for GET_SHOP_CONTENT.
 */
#include "progression/shop/ShopBuffer.hpp"

#include "core/net/BufferExtension.hpp"
#include "core/records/ShopCommand.hpp"
#include "framework/popups/PopupRoute.hpp"
#include "framework/popups/records/OfferPopupView.hpp"
#include "framework/popups/records/ShopView.hpp"
#include "framework/popups/records/SubscribePopupView.hpp"
#include "progression/purchase/IAPProductsView.hpp"
#include "progression/purchase/PurchaseModel.hpp"
#include "progression/shop/ShopPurchasingResultView.hpp"
#include "progression/shop/ShopTabContentView.hpp"

ShopBuffer::ShopBuffer() : AbstractBuffer(FAMILY) {
    BufferExtension::AddPopup<Shop::ShopView>(*this, SHOP_COMMAND::GET_SHOP);
    BufferExtension::AddCommand<IAPProductsView>(*this, SHOP_COMMAND::PRODUCT_IDS);
    // The record type is the one the listeners name: PopupShopScript subscribes to this command
    // with a shared pointer to ShopTabContentView, and ShopBuyStuffAnimScript to BUY_STUFF with
    // one to ShopPurchasingResultView.
    BufferExtension::AddCommand<Shop::ShopTabContentView>(*this, SHOP_COMMAND::GET_SHOP_CONTENT);
    BufferExtension::AddCommand<Shop::ShopPurchasingResultView>(*this, SHOP_COMMAND::BUY_STUFF);
    BufferExtension::AddPopup<OfferPopupView>(*this, SHOP_COMMAND::GET_OFFER);
    BufferExtension::AddPopup<SubscribePopupView>(*this, SHOP_COMMAND::SUBSCRIPTION_POPUP);
    BufferExtension::AddStringCommand(*this, SHOP_COMMAND::CONFIRM_BUY_PRODUCT);
    // a store receipt is the player's proof of payment: kept out of the log
    BufferExtension::MarkSecret(FAMILY, static_cast<std::int32_t>(SHOP_COMMAND::BUY_PRODUCT));
    BufferExtension::MarkSecret(FAMILY, static_cast<std::int32_t>(SHOP_COMMAND::BUY_SUBSCRIPTION));
}

void ShopBuffer::GetShop(std::int32_t tab) {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_SHOP, tab);
}

void ShopBuffer::GetProductIds() {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::PRODUCT_IDS);
}

void ShopBuffer::GetShopContent(std::int32_t tab) {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_SHOP_CONTENT, tab);
}

void ShopBuffer::BuyStuff(std::int32_t tab, std::int32_t itemId) {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::BUY_STUFF, tab, itemId);
}

void ShopBuffer::GetSubscribeReward() {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_SUBSCRIBE_REWARD);
}

void ShopBuffer::GetOffers() {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::GET_OFFER);
}

void ShopBuffer::BuyProduct(const PurchaseModel& purchase) {
    // The purchase model is handed over whole. This command and the subscription one below are the
    // two the constructor marks secret, so a new request that carries a receipt needs its own
    // MarkSecret line.
    BufferExtension::Send(FAMILY, SHOP_COMMAND::BUY_PRODUCT, purchase);
}

void ShopBuffer::BuySubscription(const PurchaseModel& purchase) {
    BufferExtension::Send(FAMILY, SHOP_COMMAND::BUY_SUBSCRIPTION, purchase);
}
