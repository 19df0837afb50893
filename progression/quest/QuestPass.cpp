/*
 * Keeps two installed callbacks, one that prices a product and one that buys it, and serves the
 * quest windows through them. Both live in function-local statics, so they exist from first use
 * and stay empty until Install fills them.
 */
#include "progression/quest/QuestPass.hpp"

#include "engine/log/Log.hpp"

namespace Quest {

namespace {

QuestPass::PriceOf& Price() {
    static QuestPass::PriceOf price;
    return price;
}

QuestPass::Buy& Buyer() {
    static QuestPass::Buy buy;
    return buy;
}

}  // namespace

void QuestPass::Install(PriceOf price, Buy buy) {
    Price() = std::move(price);
    Buyer() = std::move(buy);
}

std::string QuestPass::GetLocalizedPrice(const std::string& productId, AbstractText* label) {
    std::string price = "-";
    if (productId.empty() || !Price()) {
        engine::Log::Error("Can`t get price");
    } else {
        // An empty answer means the product is unknown, so the dash is put back before the label
        // is written.
        price = Price()(productId);
        if (price.empty()) {
            engine::Log::Error("Can`t get product from IAP with id: " + productId);
            price = "-";
        }
    }
    if (label != nullptr) {
        label->SetText(price);
    }
    return price;
}

void QuestPass::SetPurchaseAction(SingleActionButton* button, const std::string& productId) {
    if (button == nullptr) {
        return;
    }
    if (productId.empty() || !Buyer()) {
        engine::Log::Error("Can`t set action");
        return;
    }
    // The id is copied because the caller's string may be gone by the time of a tap. The buyer is
    // looked up at the tap, so a later Install also reaches buttons bound earlier.
    button->SetOnClick([productId] {
        if (Buyer()) {
            Buyer()(productId);
        }
    });
}

}  // namespace Quest
