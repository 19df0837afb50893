#pragma once
// A shop card, an offer or a subscription page as the server sends it (one JSON text per card). On a card
// bought for game currency the StuffView part is the price; stuffName and stuffDesc name the card.
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Shop {

struct ShopStuffView : StuffView {
    // Empty for what is bought with game currency.
    std::string productId;
    std::string purchasedItemUrl;
    // Milliseconds: an item's cooldown, an offer's lifetime.
    std::int64_t timeLeft = 0;
    // Ready text of the bonus badge; empty: no badge.
    std::string bonusPercentsAmount;
    std::int32_t itemId = 0;
    // Fraction of the price: 1.0 means the old price is twice the price.
    float priceDiscountPercents = 0;
    // JSON texts of the rewards (StuffView), or of the 1 or 2 offers of an offers card.
    std::vector<std::string> contentJson;
};
BOOST_DESCRIBE_STRUCT(ShopStuffView, (StuffView),
                      (productId, purchasedItemUrl, timeLeft, bonusPercentsAmount, itemId,
                       priceDiscountPercents, contentJson))

// One page of the subscription carousel; stuffName is the page's header.
struct SubscribeStuffView : ShopStuffView {
    bool canGetReward = false;
    // Its productId is the product to buy (empty while subscribed), its timeLeft the time to the next reward.
    std::optional<ShopStuffView> mainReward;
    std::optional<ShopStuffView> additionalReward;
};
BOOST_DESCRIBE_STRUCT(SubscribeStuffView, (ShopStuffView), (canGetReward, mainReward, additionalReward))

enum class SUBSCRIBE_PROFIT { INSTANT = 0, DAILY = 1, CONTINUOUS = 2 };
BOOST_DESCRIBE_ENUM(SUBSCRIBE_PROFIT, INSTANT, DAILY, CONTINUOUS)

}  // namespace Shop
