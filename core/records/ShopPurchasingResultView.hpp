#pragma once
// The result of a purchase or a collected reward: the reply of SHOP BUY_STUFF, QUEST GET_PAID_QUEST_REWARD and
// the two BONUS collect commands, shown by the result banners.
#include <boost/describe/class.hpp>

#include <string>

namespace Shop {

struct ShopPurchasingResultView {
    std::string iconUrl;
    std::string amountDescription;
    bool success = false;
};
BOOST_DESCRIBE_STRUCT(ShopPurchasingResultView, (), (iconUrl, amountDescription, success))

}  // namespace Shop
