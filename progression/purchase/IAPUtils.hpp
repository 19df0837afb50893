#pragma once
// Price labels and buy buttons of store products outside the shop (the quest pass).
#include <string>

class AbstractText;
class SingleActionButton;

class IAPUtils {
public:
    static constexpr const char* CANT_GET_PRICE = "Can`t get price";
    static constexpr const char* CANT_GET_PRODUCT = "Can`t get product from IAP with id: ";
    static constexpr const char* CANT_SET_ACTION = "Can`t set action";

    // Price and currency code, also written into the label; "-" (and an error logged) when the store
    // client is missing or not ready, or the product is unknown.
    static std::string GetLocalizedPrice(const std::string& productId, AbstractText* label);
    // The button buys the product; without a ready store client it keeps its action (logged).
    static void SetIAPPurchaseAction(SingleActionButton* button, const std::string& productId);
};
