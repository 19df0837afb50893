/*
 * Values are read from the product's metadata at call time; with a null product the strings come
 * back empty and Price() has no value.
 */
#include "progression/purchase/ProductWrapper.hpp"

std::string ProductWrapper::GetCurrency() const {
    return product_ ? product_->metadata.isoCurrencyCode : std::string();
}

std::string ProductWrapper::GetPrice() const {
    return product_ ? product_->metadata.localizedPrice.ToString() : std::string();
}

std::string ProductWrapper::GetPriceWithCurrency() const {
    // Without a product this is a single space, not an empty string.
    return GetPrice() + " " + GetCurrency();
}

std::optional<engine::store::StoreDecimal> ProductWrapper::Price() const {
    if (!product_) {
        return std::nullopt;
    }
    return product_->metadata.localizedPrice;
}
