#pragma once
// The price buttons of the shop's cards: store products and game-currency prices.
#include "core/records/ShopStuffView.hpp"

#include <optional>
#include <string>

class AbstractText;
class ComponentSpriteScript;
class ProductWrapper;
class SingleActionButton;

class ShopHelper {
public:
    static constexpr const char* CANT_INIT_IAP_ACTIONS = "Can`t init iap actions";

    // With a ready store client: "price currency" and interactable when the store lists the product, "-"
    // and not interactable otherwise, the click buys it either way. Without one: "-", not interactable.
    static void SetIAPPrice(SingleActionButton* button, AbstractText* label, const std::string& productId);
    // Interactable only when the owned amount of the price's currency covers it; the label shows the
    // price, the icon the currency.
    static void SetShopItemPrice(SingleActionButton* button, const Shop::ShopStuffView& card, AbstractText* label,
                                 ComponentSpriteScript* icon);
    // The crossed-out price of an offer from the store's decimal price: the whole part of
    // p + p x discount, then ".99 " and the currency code. None for a negative result.
    static std::optional<std::string> OldPriceText(const ProductWrapper& product, float discount);
};
