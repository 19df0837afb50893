#pragma once
// Popup record of kind SHOP: its preset priority and template come from the popup type table. The
// window's own fields are added with the window.
#include "framework/popups/PopupView.hpp"

namespace Shop {

struct ShopView : PopupView {
    ShopView() : PopupView(POPUP_TYPE::SHOP) {}
};
BOOST_DESCRIBE_STRUCT(ShopView, (PopupView), ())

}  // namespace Shop
