/*
 * Carries a purchase from the product list to the server's confirmation. Login asks the server for
 * the product ids, their arrival starts the store, and the store then calls back with its
 * controller, with purchases and with failures. A purchase is reported through ShopBuffer and
 * answered with PENDING, and its report is kept in unconfirmed_ until the confirmation comes. The
 * controller pointer marks whether the store is ready; initializing_ covers the time between the
 * request and the store's answer.
 */
#include "progression/purchase/IAPManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/services/PlatformServices.hpp"
#include "progression/purchase/IAPProductsView.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopEvent.hpp"

#include <boost/describe/enum_to_string.hpp>

#include <set>

using namespace engine::store;

// A second instance must not clear the pointer to the first, hence the comparison.
IAPManager::~IAPManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void IAPManager::Awake() {
    if (Instance != nullptr) {
        // An inert instance registers no listeners, so it does not answer the same messages a
        // second time.
        inert_ = true;
        return;
    }
    Instance = this;
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [this] { Init(); }, gameObject());
    Messenger<std::string>::AddListener(
        SHOP_COMMAND::CONFIRM_BUY_PRODUCT, [this](const std::string& id) { ConfirmBuyProduct(id); },
        gameObject());
    Messenger<std::shared_ptr<IAPProductsView>>::AddListener(
        SHOP_COMMAND::PRODUCT_IDS,
        [this](const std::shared_ptr<IAPProductsView>& view) { InitializePurchasing(view); }, gameObject());
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void IAPManager::OnDestroy() {
    if (inert_) {
        return;
    }
    // The stored pointer is just compared here; Detach is called when it is still the platform's
    // current store.
    if (store_ != nullptr && store_ == engine::PlatformServices::Store()) {
        store_->Detach(*this);
    }
    controller_ = nullptr;
    extensions_ = nullptr;
    if (Instance == this) {
        Instance = nullptr;
    }
}

// A login takes one of three ways: wait while the store is starting, ask for the product ids when
// there is no controller, or send the kept reports again.
void IAPManager::Init() {
    if (initializing_) {
        // the catalogue is with the store already; its answer also hands over what is pending
        engine::Log::Info("IAPManager: the store is still initialising; no second initialisation");
        return;
    }
    if (controller_ == nullptr) {
        ShopBuffer::GetProductIds();
        return;
    }
    // a report lost with the last link reaches the server now
    for (const auto& [id, report] : unconfirmed_) {
        Send(report);
    }
}

void IAPManager::InitializePurchasing(const std::shared_ptr<IAPProductsView>& view) {
    if (IsInitialized() || initializing_) {
        return;
    }
    if (!view) {
        engine::Log::Warning("IAPManager: PRODUCT_IDS without a product list");
        return;
    }
    store_ = engine::PlatformServices::Store();
    if (store_ == nullptr) {
        engine::Log::Error("IAPManager: no store purchase service on this platform");
        return;
    }
    std::vector<ProductDefinition> catalogue;
    std::set<std::string> seen;
    // Both lists share the seen set and consumables go in first, so an id in both lists is
    // registered as a consumable and its second mention is skipped.
    const auto add = [&](const std::vector<std::string>& ids, ProductType type) {
        for (const std::string& id : ids) {
            if (id.empty() || !seen.insert(id).second) {
                engine::Log::Warning("IAPManager: product id '" + id + "' empty or listed twice, skipped");
                continue;
            }
            catalogue.push_back({id, "", type});
        }
    };
    add(view->consumables, ProductType::CONSUMABLE);
    add(view->subscriptions, ProductType::SUBSCRIPTION);
    // Set before the call, since a store that answers inside Initialize would otherwise clear the
    // flag first and leave it stuck at true.
    initializing_ = true;
    store_->Initialize(*this, catalogue);
}

void IAPManager::OnInitialized(StoreController& controller, StoreExtensions& extensions) {
    engine::Log::Info("OnInitialized: PASS");
    initializing_ = false;
    controller_ = &controller;
    extensions_ = &extensions;
    // The product ids are asked for again; when they arrive, InitializePurchasing finds the store
    // ready and returns.
    ShopBuffer::GetProductIds();
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    // With the flag and the pointers cleared, the next login asks for the product ids and can
    // start the store again.
    initializing_ = false;
    controller_ = nullptr;
    extensions_ = nullptr;
    engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                      boost::describe::enum_to_string(reason, "UNKNOWN"));
}

std::optional<ProductWrapper> IAPManager::GetProduct(const std::string& productId) const {
    if (controller_ == nullptr) {
        return std::nullopt;
    }
    const Product* product = controller_->WithID(productId);
    if (product == nullptr) {
        return std::nullopt;
    }
    return ProductWrapper(product);
}

void IAPManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = controller_->WithID(productId);
    if (product == nullptr || !product->availableToPurchase) {
        engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
    controller_->InitiatePurchase(product->definition.id);
}

ProcessingResult IAPManager::ProcessPurchase(const Product& product) {
    const std::string& id = product.definition.id;
    const double price = product.metadata.localizedPrice.ToDouble();
    const std::string& currency = product.metadata.isoCurrencyCode;
    engine::Log::Info("Purchase OK: " + id);
    engine::Log::Info("Price: " + product.metadata.localizedPrice.ToString() + " Currency: " + currency);
    if (price < 0) {
        engine::Log::Warning("IAPManager: the store gives " + id + " a negative price; reported as it is");
    }
    if (!product.hasReceipt()) {
        engine::Log::Warning("IAPManager: the store handed over " + id + " without a receipt");
    }
    // The broadcast comes before the type check, so its listeners also hear of products that are
    // not reported.
    Messenger<std::string>::Broadcast(SHOP_EVENT::PROCESS_PURCHASE, id);
    if (product.definition.type == ProductType::NON_CONSUMABLE) {
        engine::Log::Warning("IAPManager: " + id + " is no consumable and no subscription; not reported");
        return ProcessingResult::PENDING;
    }
    Report report{PurchaseModel(product.receipt, price, currency, id),
                  product.definition.type == ProductType::SUBSCRIPTION};
    Send(report);
    // Kept by product id, so a newer report for the same product replaces the older one. The move
    // comes last because Send still reads the report.
    unconfirmed_[id] = std::move(report);
    return ProcessingResult::PENDING;
}

void IAPManager::Send(const Report& report) const {
    if (report.subscription) {
        ShopBuffer::BuySubscription(report.model);
    } else {
        ShopBuffer::BuyProduct(report.model);
    }
}

void IAPManager::ConfirmBuyProduct(const std::string& productIdText) {
    // the server may send the id bare or as a JSON string
    std::string productId = productIdText;
    // The length check keeps a lone quote from counting as both ends. For "gold" with its quotes,
    // six characters, substr(1, 4) gives gold.
    if (productId.size() >= 2 && productId.front() == '"' && productId.back() == '"') {
        productId = productId.substr(1, productId.size() - 2);
    }
    // The kept report is not erased on this path, so it can still be sent again.
    if (controller_ == nullptr) {
        engine::Log::Info("IAPManager: confirmation of " + productId + " before the store is ready; " +
                          "the store hands the payment over again after initialising");
        return;
    }
    const Product* product = controller_->WithID(productId);
    if (product == nullptr) {
        engine::Log::Warning("IAPManager: confirmation of a product the store does not list: " + productId);
        return;
    }
    // The store's own id is used for both steps, as it is the key the report was stored under.
    unconfirmed_.erase(product->definition.id);
    controller_->ConfirmPendingPurchase(product->definition.id);
}

// The kept report is preferred; after a restart unconfirmed_ starts empty, so a new one is built
// from the receipt and kept in turn. Without a kept report, a product that has no receipt or is a
// non-consumable sends nothing.
void IAPManager::ReportAgain(const Product& product) {
    const auto kept = unconfirmed_.find(product.definition.id);
    if (kept != unconfirmed_.end()) {
        Send(kept->second);
        return;
    }
    if (!product.hasReceipt() || product.definition.type == ProductType::NON_CONSUMABLE) {
        engine::Log::Warning("IAPManager: no report of the pending purchase of " + product.definition.id +
                             " to send again; the store hands it over after its next initialisation");
        return;
    }
    Report report{PurchaseModel(product.receipt, product.metadata.localizedPrice.ToDouble(),
                                product.metadata.isoCurrencyCode, product.definition.id),
                  product.definition.type == ProductType::SUBSCRIPTION};
    Send(report);
    unconfirmed_[product.definition.id] = std::move(report);
}

// Two reasons mean the store already knows the payment, so the server is told again; the other
// reasons are just logged.
void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    if (reason == PurchaseFailureReason::EXISTING_PURCHASE_PENDING ||
        reason == PurchaseFailureReason::DUPLICATE_TRANSACTION) {
        // only the server's confirmation closes a payment: it de-duplicates the report
        ReportAgain(product);
    }
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                      "', PurchaseFailureReason: " + boost::describe::enum_to_string(reason, "UNKNOWN"));
}
