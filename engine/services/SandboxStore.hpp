#pragma once
// The local store: no money moves. Tests and scripted runs set its products, its prices and the failures
// it answers with; it keeps the transactions left pending as a real store does (optionally in a ledger
// file, so a later run of the client gets them again) and hands them over after the next initialisation.
#include "engine/services/LaterFrame.hpp"
#include "engine/services/StoreService.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

class SandboxStore final : public StoreService {
public:
    struct PendingTransaction {
        std::string productId;
        std::string transactionID;
        std::string receipt;
    };

    SandboxStore();
    ~SandboxStore() override;

    void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& catalogue) override;
    void Detach(StoreListener& listener) override;

    // Script: what the store lists for a product id. Ids of the catalogue without an entry get the default
    // product when there is one, else the store does not list them.
    void SetProduct(const std::string& id, ProductMetadata metadata, bool available = true);
    void SetDefaultProduct(std::optional<ProductMetadata> metadata);
    static ProductMetadata DefaultMetadata();  // "$0.99", 0.99, USD
    void FailInitialization(std::optional<InitializationFailureReason> reason);
    // The next purchase of that product fails with the reason (one per call, in order).
    void QueuePurchaseFailure(const std::string& productId, PurchaseFailureReason reason);
    // The same script as JSON text: {"products":[{"id","priceText","price","currency","title",
    // "available"}], "defaultProduct": bool, "initializationFailure": reason, "purchaseFailures":
    // [{"productId","reason"}]}. False (and a log line) when it does not parse; nothing is changed then.
    bool LoadScript(std::string_view json);

    // Keeps the pending transactions in this file (read now, written on every change).
    void SetLedgerFile(std::string path);
    // As a new process: the listener and the controller are gone, the store's pending transactions stay.
    void Restart();

    const std::vector<PendingTransaction>& pending() const { return pending_; }
    const std::vector<std::string>& confirmed() const { return confirmed_; }
    bool initialized() const { return controller_ != nullptr; }

private:
    class Controller;
    class Extensions;

    void FinishInitialize(const std::vector<ProductDefinition>& catalogue);
    void Purchase(const std::string& productId);
    void Confirm(const std::string& productId);
    std::optional<PurchaseFailureReason> TakeQueuedFailure(const std::string& productId);
    void LoadLedger();
    void SaveLedger() const;

    StoreListener* listener_ = nullptr;
    std::unique_ptr<Controller> controller_;
    std::unique_ptr<Extensions> extensions_;
    std::map<std::string, std::pair<ProductMetadata, bool>> scripted_;
    std::optional<ProductMetadata> defaultProduct_;
    std::optional<InitializationFailureReason> initFailure_;
    std::deque<std::pair<std::string, PurchaseFailureReason>> queuedFailures_;
    std::vector<PendingTransaction> pending_;
    std::vector<std::string> confirmed_;
    std::string ledgerFile_;
    std::int64_t nextTransaction_ = 1;
    LaterFrame later_;
};

}  // namespace engine::store
