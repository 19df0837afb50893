#pragma once
// How the quest windows price and buy their pass: the store client installs both at start; until it does, a
// price shows "-" and a pass button keeps its action, as with a store that is not initialised.
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string>

namespace Quest {

class QuestPass {
public:
    using PriceOf = std::function<std::string(const std::string& productId)>;
    using Buy = std::function<void(const std::string& productId)>;

    static void Install(PriceOf price, Buy buy);
    // The product's local price, "-" when it cannot be had; written into the label when one is given.
    static std::string GetLocalizedPrice(const std::string& productId, AbstractText* label = nullptr);
    // Binds the button to buying the product; without a store or an id the button keeps its action.
    static void SetPurchaseAction(SingleActionButton* button, const std::string& productId);
};

}  // namespace Quest
