#pragma once
// A store product's price for the screens: the store's decimal price and its ISO currency code.
#include "engine/services/StoreProduct.hpp"
#include "progression/purchase/ProductWrapperIF.hpp"

#include <optional>
#include <string>

class ProductWrapper : public ProductWrapperIF {
public:
    // The product must outlive the wrapper (the store keeps its products for the process).
    explicit ProductWrapper(const engine::store::Product* product) : product_(product) {}

    std::string GetCurrency() const override;
    std::string GetPrice() const override;
    std::string GetPriceWithCurrency() const override;

    // The price as the decimal the store gives, none without a product.
    std::optional<engine::store::StoreDecimal> Price() const;
    const engine::store::Product* product() const { return product_; }

private:
    const engine::store::Product* product_;
};
