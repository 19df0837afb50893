#pragma once
// The platform's store purchase service. The client initialises it with a catalogue and a listener; the
// service answers on the main thread in a later frame, as a real store does.
#include "engine/services/StoreFailure.hpp"
#include "engine/services/StoreProduct.hpp"

#include <string>
#include <vector>

namespace engine::store {

// What the store offers once initialised: the products and the purchase operations.
class StoreController {
public:
    virtual ~StoreController() = default;
    // By product id or store-specific id; nullptr when the store does not list it.
    virtual const Product* WithID(const std::string& id) const = 0;
    virtual std::vector<const Product*> All() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Closes the product's pending transaction; nothing when it has none.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

// The platform-specific extras of a store.
class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    virtual std::string StoreName() const = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A completed payment (also one left pending by an earlier run, handed over again after initialising).
    virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // The listener must outlive the service or be detached first.
    virtual void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& catalogue) = 0;
    virtual void Detach(StoreListener& listener) = 0;
};

}  // namespace engine::store
