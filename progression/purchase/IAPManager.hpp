#pragma once
// The store purchase client. It registers the products the server names, starts payments and reports each
// completed payment with its receipt to the server; a payment stays pending in the store until the server
// confirms it (SHOP CONFIRM_BUY_PRODUCT). Only that confirmation closes it: when the store says a payment
// is already pending or a duplicate, the kept report goes to the server again and the server decides.
// Reports not yet confirmed are sent again after every login. One per process: the first instance wins.
#include "engine/runtime/Component.hpp"
#include "engine/services/StoreService.hpp"
#include "progression/purchase/ProductWrapper.hpp"
#include "progression/purchase/PurchaseModel.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

struct IAPProductsView;

class IAPManager : public engine::Component, public engine::store::StoreListener {
public:
    static inline IAPManager* Instance = nullptr;

    ~IAPManager() override;
    void Awake() override;
    void OnDestroy() override;

    bool IsInitialized() const { return controller_ != nullptr && extensions_ != nullptr; }
    // The store is answering the catalogue.
    bool IsInitializing() const { return initializing_; }
    // None without a store or when the store does not list the id.
    std::optional<ProductWrapper> GetProduct(const std::string& productId) const;
    void BuyProductID(const std::string& productId);

    // USER LOGIN_SUCCESS.
    void Init();
    // SHOP PRODUCT_IDS.
    void InitializePurchasing(const std::shared_ptr<IAPProductsView>& view);
    // SHOP CONFIRM_BUY_PRODUCT: the server has credited the payment.
    void ConfirmBuyProduct(const std::string& productId);

    void OnInitialized(engine::store::StoreController& controller,
                       engine::store::StoreExtensions& extensions) override;
    void OnInitializeFailed(engine::store::InitializationFailureReason reason) override;
    engine::store::ProcessingResult ProcessPurchase(const engine::store::Product& product) override;
    void OnPurchaseFailed(const engine::store::Product& product,
                          engine::store::PurchaseFailureReason reason) override;

    // Payments reported and not yet confirmed, by product id.
    struct Report {
        PurchaseModel model;
        bool subscription = false;
    };
    const std::map<std::string, Report>& unconfirmed() const { return unconfirmed_; }

    std::string TypeName() const override { return "IAPManager"; }

private:
    void Send(const Report& report) const;
    // The store's answer to a purchase that it already holds: the kept report again, or one made from
    // the product's receipt.
    void ReportAgain(const engine::store::Product& product);

    engine::store::StoreController* controller_ = nullptr;
    engine::store::StoreExtensions* extensions_ = nullptr;
    engine::store::StoreService* store_ = nullptr;
    bool initializing_ = false;
    bool inert_ = false;
    std::map<std::string, Report> unconfirmed_;
};
