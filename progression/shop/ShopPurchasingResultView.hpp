#pragma once
// The outcome of a game-currency purchase or a collected reward, shown by the result banner.
#include <boost/describe/class.hpp>

#include <string>

namespace Shop {

struct ShopPurchasingResultView {
    // Empty: no icon.
    std::string iconUrl;
    // Shown unchanged.
    std::string amountDescription;
    bool success = false;
};
BOOST_DESCRIBE_STRUCT(ShopPurchasingResultView, (), (iconUrl, amountDescription, success))

}  // namespace Shop
