/*
 * Connects shop widgets to IAPManager: one helper shows a product's price, the other makes a
 * button buy it. Both need an initialised store and log an error otherwise.
 */
#include "progression/purchase/IAPUtils.hpp"

#include "engine/log/Log.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/purchase/IAPManager.hpp"

std::string IAPUtils::GetLocalizedPrice(const std::string& productId, AbstractText* label) {
    // The dash is both shown and returned when there is no price.
    std::string price = "-";
    IAPManager* manager = IAPManager::Instance;
    if (productId.empty() || manager == nullptr || !manager->IsInitialized()) {
        engine::Log::Error(CANT_GET_PRICE);
    } else if (const auto product = manager->GetProduct(productId)) {
        price = product->GetPriceWithCurrency();
    } else {
        engine::Log::Error(CANT_GET_PRODUCT + productId);
    }
    if (label != nullptr) {
        label->SetText(price);
    }
    return price;
}

// On failure the button keeps whatever action it had.
void IAPUtils::SetIAPPurchaseAction(SingleActionButton* button, const std::string& productId) {
    IAPManager* manager = IAPManager::Instance;
    if (button == nullptr || productId.empty() || manager == nullptr || !manager->IsInitialized()) {
        engine::Log::Error(CANT_SET_ACTION);
        return;
    }
    button->SetOnClick([productId] {
        // The manager is looked up again at the tap, as it may be gone by then.
        if (IAPManager::Instance != nullptr) {
            IAPManager::Instance->BuyProductID(productId);
        }
    });
}
