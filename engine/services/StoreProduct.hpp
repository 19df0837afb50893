#pragma once
// A product of the store's catalogue: its definition, whether it can be bought, its price and its receipt.
#include "engine/services/StoreDecimal.hpp"

#include <boost/describe/enum.hpp>

#include <string>

namespace engine::store {

enum class ProductType {
    CONSUMABLE = 0,
    NON_CONSUMABLE = 1,
    SUBSCRIPTION = 2,
};
BOOST_DESCRIBE_ENUM(ProductType, CONSUMABLE, NON_CONSUMABLE, SUBSCRIPTION)

struct ProductDefinition {
    std::string id;
    // The id inside the platform's store; the same as id unless the store renames it.
    std::string storeSpecificId;
    ProductType type = ProductType::CONSUMABLE;
};

struct ProductMetadata {
    // Ready to show, in the player's currency and format ("$0.99", "89,00 ₽").
    std::string localizedPriceString;
    StoreDecimal localizedPrice;
    // ISO 4217
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    // The receipt of the product's last payment; empty until one completes.
    std::string receipt;
    std::string transactionID;
    bool hasReceipt() const { return !receipt.empty(); }
};

}  // namespace engine::store
