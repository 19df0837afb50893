#pragma once
// A store payment reported to the server (SHOP BUY_PRODUCT, BUY_SUBSCRIPTION); the receipt passes unchanged.
#include <boost/describe/class.hpp>

#include <string>
#include <utility>

struct PurchaseModel {
    std::string receipt;
    double price = 0;
    // ISO 4217
    std::string currency;
    std::string productId;

    PurchaseModel() = default;
    PurchaseModel(std::string receipt_, double price_, std::string currency_, std::string productId_)
        : receipt(std::move(receipt_)), price(price_), currency(std::move(currency_)),
          productId(std::move(productId_)) {}
};
BOOST_DESCRIBE_STRUCT(PurchaseModel, (), (receipt, price, currency, productId))
