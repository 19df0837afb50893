#pragma once
// Popup record of kind SHOP: its preset priority and template come from the popup type table. The tabs to
// show and the tab selected on opening.
#include "core/records/ShopTab.hpp"
#include "framework/popups/PopupView.hpp"

#include <string>
#include <vector>

namespace Shop {

struct ShopTabView {
    SHOP_TAB shopTabType = SHOP_TAB::UNKNOWN;
    // Not shown: the captions come from the template.
    std::string tabName;
};
BOOST_DESCRIBE_STRUCT(ShopTabView, (), (shopTabType, tabName))

struct ShopView : PopupView {
    std::vector<ShopTabView> availableTabs;
    SHOP_TAB startTab = SHOP_TAB::UNKNOWN;

    ShopView() : PopupView(POPUP_TYPE::SHOP) {}
};
BOOST_DESCRIBE_STRUCT(ShopView, (PopupView), (availableTabs, startTab))

}  // namespace Shop
