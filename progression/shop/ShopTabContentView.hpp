#pragma once
// The cards of one shop tab: each the JSON text of a Shop::ShopStuffView (on SUBSCRIBE, of a
// Shop::SubscribeStuffView).
#include "core/records/ShopTab.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Shop {

struct ShopTabContentView {
    SHOP_TAB shopTab = SHOP_TAB::UNKNOWN;
    std::vector<std::string> tabContent;
};
BOOST_DESCRIBE_STRUCT(ShopTabContentView, (), (shopTab, tabContent))

}  // namespace Shop
