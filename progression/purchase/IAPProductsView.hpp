#pragma once
// The store products the server sells (SHOP PRODUCT_IDS).
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

struct IAPProductsView {
    std::vector<std::string> consumables;
    std::vector<std::string> subscriptions;
};
BOOST_DESCRIBE_STRUCT(IAPProductsView, (), (consumables, subscriptions))
