#pragma once
// The SHOP family's buffer: registers the family's server commands and sends its requests.
#include "core/net/AbstractBuffer.hpp"
#include "core/net/CommandFamily.hpp"

#include <cstdint>

struct PurchaseModel;

class ShopBuffer : public AbstractBuffer {
public:
    static constexpr COMMAND_FAMILY FAMILY = COMMAND_FAMILY::SHOP;

    ShopBuffer();

    // The tab is a Shop::SHOP_TAB value.
    static void GetShop(std::int32_t tab);
    static void GetProductIds();
    static void GetShopContent(std::int32_t tab);
    static void BuyStuff(std::int32_t tab, std::int32_t itemId);
    static void GetSubscribeReward();
    static void GetOffers();
    static void BuyProduct(const PurchaseModel& purchase);
    static void BuySubscription(const PurchaseModel& purchase);
};
