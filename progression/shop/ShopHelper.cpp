/*
 * Fills the price part of a card: the label, the button and the currency icon. A store price also
 * gets its click here, while for a game-currency price the caller binds the click itself. A third
 * function works out the crossed-out price of an offer. No state is kept between calls, and a null
 * widget is skipped.
 */
#include "progression/shop/ShopHelper.hpp"

#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/purchase/IAPManager.hpp"

#include <cmath>

void ShopHelper::SetIAPPrice(SingleActionButton* button, AbstractText* label, const std::string& productId) {
    IAPManager* manager = IAPManager::Instance;
    std::string price = "-";
    bool interactable = false;
    // An empty id is treated like a store client that is absent or not initialized: the error is
    // logged and the button gets no click here.
    if (productId.empty() || manager == nullptr || !manager->IsInitialized()) {
        engine::Log::Error(CANT_INIT_IAP_ACTIONS);
    } else {
        if (const auto product = manager->GetProduct(productId)) {
            price = product->GetPriceWithCurrency();
            interactable = true;
        } else {
            engine::Log::Warning("Shop: the store does not list " + productId);
        }
        if (button != nullptr) {
            // The id is copied into the handler because the reference may not last until the
            // click, and the manager is looked up anew at that moment.
            button->SetOnClick([productId] {
                if (IAPManager::Instance != nullptr) {
                    IAPManager::Instance->BuyProductID(productId);
                }
            });
        }
    }
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
    if (label != nullptr) {
        label->SetText(price);
    }
}

void ShopHelper::SetShopItemPrice(SingleActionButton* button, const Shop::ShopStuffView& card, AbstractText* label,
                                  ComponentSpriteScript* icon) {
    if (card.value < 0) {
        engine::Log::Warning("Shop: card " + std::to_string(card.itemId) + " has a negative price");
    }
    const auto [found, owned] = DataScript::GetCurrentStuffAmount(card);
    if (button != nullptr) {
        // An owned amount equal to the price is enough: 100 covers 100, 99 does not. A currency
        // that was not found disables the button too.
        button->SetInteractable(found && card.value >= 0 && owned >= card.value);
    }
    if (label != nullptr) {
        label->SetText(std::to_string(card.value));
    }
    if (icon != nullptr && !card.url.empty()) {
        icon->SetUrl(card.url);
    }
}

std::optional<std::string> ShopHelper::OldPriceText(const ProductWrapper& product, float discount) {
    const auto price = product.Price();
    if (!price) {
        return std::nullopt;
    }
    const double p = price->ToDouble();
    // The discount is a plain factor on the price: 4.99 with 0.5 gives 7.485, which is floored to
    // 7 and shown as "7.99 " plus the currency.
    const double old = std::floor(p + p * static_cast<double>(discount));
    // This has to come before the cast below, which is undefined for NaN, infinity or a value
    // beyond the integer's range.
    if (!std::isfinite(old) || old < 0 || old > 1e15) {
        engine::Log::Warning("Shop: no old price for " + product.GetCurrency() + " " + price->ToString() +
                             " with the discount " + std::to_string(discount));
        return std::nullopt;
    }
    return std::to_string(static_cast<std::int64_t>(old)) + ".99 " + product.GetCurrency();
}
