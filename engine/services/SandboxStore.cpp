/*
 * Simulates a store whose catalogue, prices and failures come from a script. Initialize posts the
 * building of a controller with its products, reports it to the listener and then hands over
 * purchases left pending. A purchase goes through the controller to a later frame, where it fails
 * or reaches the listener with a receipt. If the listener answers PENDING, the transaction stays
 * in the pending list, and in the ledger file when one is set, until it is confirmed. Restart
 * drops the listener and controller but keeps that list, which lets one process replay a relaunch.
 */
#include "engine/services/SandboxStore.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine::store {

namespace {

struct ScriptProduct {
    std::string id;
    // The text shown to the player; the field after it holds the same product's decimal number and
    // must parse, or the script is refused.
    std::string priceText;
    std::string price;
    std::string currency;
    std::string title;
    bool available = true;
};
BOOST_DESCRIBE_STRUCT(ScriptProduct, (), (id, priceText, price, currency, title, available))

struct ScriptFailure {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::UNKNOWN;
};
BOOST_DESCRIBE_STRUCT(ScriptFailure, (), (productId, reason))

struct Script {
    std::vector<ScriptProduct> products;
    // When true, catalogue entries the script does not list are still sold, with the default
    // metadata; when false they are left out.
    bool defaultProduct = true;
    std::optional<InitializationFailureReason> initializationFailure;
    std::vector<ScriptFailure> purchaseFailures;
};
BOOST_DESCRIBE_STRUCT(Script, (), (products, defaultProduct, initializationFailure, purchaseFailures))

struct LedgerEntry {
    std::string productId;
    std::string transactionID;
    std::string receipt;
};
BOOST_DESCRIBE_STRUCT(LedgerEntry, (), (productId, transactionID, receipt))

// What the sandbox hands over as the payment's receipt; the client passes it on unchanged.
struct SandboxReceipt {
    std::string Store = "Sandbox";
    std::string TransactionID;
    std::string Payload;
};
BOOST_DESCRIBE_STRUCT(SandboxReceipt, (), (Store, TransactionID, Payload))

}  // namespace

class SandboxStore::Controller final : public StoreController {
public:
    explicit Controller(SandboxStore& store) : store_(store) {}

    const Product* WithID(const std::string& id) const override { return Find(id); }
    // Accepts either the game's id or the store's own id, and the first match in catalogue order
    // wins.
    Product* Find(const std::string& id) const {
        for (const auto& product : products) {
            if (product->definition.id == id || product->definition.storeSpecificId == id) {
                return product.get();
            }
        }
        return nullptr;
    }
    std::vector<const Product*> All() const override {
        std::vector<const Product*> all;
        for (const auto& product : products) {
            all.push_back(product.get());
        }
        return all;
    }
    void InitiatePurchase(const std::string& productId) override {
        // The purchase runs in a later frame, so the id is copied. The work refers to the store
        // and not to this controller, which Restart may have destroyed by then.
        store_.later_.Post([&store = store_, productId] { store.Purchase(productId); });
    }
    void ConfirmPendingPurchase(const std::string& productId) override { store_.Confirm(productId); }

    // Stable addresses: listeners may keep a product across frames.
    std::vector<std::unique_ptr<Product>> products;

private:
    SandboxStore& store_;
};

class SandboxStore::Extensions final : public StoreExtensions {
public:
    std::string StoreName() const override { return "Sandbox"; }
};

SandboxStore::SandboxStore() : defaultProduct_(DefaultMetadata()) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Milliseconds times 1000 keep transaction ids of different runs apart: a run begun 5 ms later
    // starts 5000 numbers higher, so ids would meet only if the earlier run had used up that gap.
    nextTransaction_ = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() * 1000;
}

SandboxStore::~SandboxStore() = default;

ProductMetadata SandboxStore::DefaultMetadata() {
    // 99 with two decimal places is 0.99, matching the price text.
    return ProductMetadata{"$0.99", StoreDecimal(99, 2), "USD", ""};
}

void SandboxStore::SetProduct(const std::string& id, ProductMetadata metadata, bool available) {
    // Takes effect at the next initialisation; products already built keep their own copy of the
    // metadata.
    scripted_[id] = {std::move(metadata), available};
}

void SandboxStore::SetDefaultProduct(std::optional<ProductMetadata> metadata) {
    defaultProduct_ = std::move(metadata);
}

void SandboxStore::FailInitialization(std::optional<InitializationFailureReason> reason) {
    initFailure_ = reason;
}

void SandboxStore::QueuePurchaseFailure(const std::string& productId, PurchaseFailureReason reason) {
    // Failures for the same product queue up and are used one per purchase, in the order added.
    queuedFailures_.emplace_back(productId, reason);
}

bool SandboxStore::LoadScript(std::string_view json) {
    Script script;
    try {
        script = engine::json::Read<Script>(json);
    } catch (const std::exception& e) {
        Log::Error(std::string("Sandbox store script refused: ") + e.what());
        return false;
    }
    // Built aside so that a bad product refuses the whole script and leaves the earlier settings
    // untouched. A repeated id keeps its last entry.
    std::map<std::string, std::pair<ProductMetadata, bool>> products;
    for (const ScriptProduct& p : script.products) {
        const auto price = StoreDecimal::Parse(p.price);
        if (p.id.empty() || !price) {
            Log::Error("Sandbox store script refused: product '" + p.id +
                       "' needs an id and a decimal price");
            return false;
        }
        products[p.id] = {ProductMetadata{p.priceText, *price, p.currency, p.title}, p.available};
    }
    scripted_ = std::move(products);
    defaultProduct_ = script.defaultProduct ? std::optional(DefaultMetadata()) : std::nullopt;
    // The script replaces these settings rather than adding to them: one that names no failure
    // clears a failure set before.
    initFailure_ = script.initializationFailure;
    queuedFailures_.clear();
    for (const ScriptFailure& f : script.purchaseFailures) {
        queuedFailures_.emplace_back(f.productId, f.reason);
    }
    return true;
}

void SandboxStore::SetLedgerFile(std::string path) {
    ledgerFile_ = std::move(path);
    // Loaded at once, so set the file before initialisation finishes if its pending purchases are
    // to be handed over.
    LoadLedger();
}

void SandboxStore::Restart() {
    // Work already posted finds no listener and ends quietly. Resetting the controller destroys
    // its products, so pointers to them must not be used afterwards.
    listener_ = nullptr;
    controller_.reset();
    extensions_.reset();
}

void SandboxStore::Initialize(StoreListener& listener, const std::vector<ProductDefinition>& catalogue) {
    listener_ = &listener;
    // The catalogue is copied because the caller's list may be gone by the later frame. The
    // listener is kept as a plain pointer and must call Detach before it dies.
    later_.Post([this, catalogue] { FinishInitialize(catalogue); });
}

void SandboxStore::Detach(StoreListener& listener) {
    // A late Detach from an old listener must not cut off the one that replaced it.
    if (listener_ == &listener) {
        listener_ = nullptr;
    }
}

void SandboxStore::FinishInitialize(const std::vector<ProductDefinition>& catalogue) {
    if (listener_ == nullptr) {
        return;
    }
    if (initFailure_) {
        listener_->OnInitializeFailed(*initFailure_);
        return;
    }
    auto controller = std::make_unique<Controller>(*this);
    for (const ProductDefinition& definition : catalogue) {
        // Skips empty ids and repeats. An id equal to an earlier product's store id counts as a
        // repeat too, since Find matches both.
        if (definition.id.empty() || controller->Find(definition.id) != nullptr) {
            continue;
        }
        const auto scripted = scripted_.find(definition.id);
        // With only A scripted and no default product, a catalogue of A and B yields just A.
        if (scripted == scripted_.end() && !defaultProduct_) {
            continue;
        }
        auto product = std::make_unique<Product>();
        product->definition = definition;
        if (product->definition.storeSpecificId.empty()) {
            product->definition.storeSpecificId = definition.id;
        }
        product->metadata = scripted != scripted_.end() ? scripted->second.first : *defaultProduct_;
        // An unavailable product is still listed with its price; it is the purchase that fails.
        product->availableToPurchase = scripted == scripted_.end() || scripted->second.second;
        controller->products.push_back(std::move(product));
    }
    if (controller->products.empty()) {
        listener_->OnInitializeFailed(InitializationFailureReason::NO_PRODUCTS_AVAILABLE);
        return;
    }
    // Stored before the listener is told, because the listener receives references to both objects
    // and may call them straight away.
    controller_ = std::move(controller);
    extensions_ = std::make_unique<Extensions>();
    listener_->OnInitialized(*controller_, *extensions_);
    // The store hands over again what an earlier run left unconfirmed.
    const std::vector<PendingTransaction> unconfirmed = pending_;
    for (const PendingTransaction& transaction : unconfirmed) {
        Product* product = controller_->Find(transaction.productId);
        // Tested on each round, since the listener may detach while handling a purchase. A
        // transaction whose product is no longer in the catalogue stays pending for a later run.
        if (product == nullptr || listener_ == nullptr) {
            continue;
        }
        product->receipt = transaction.receipt;
        product->transactionID = transaction.transactionID;
        if (listener_->ProcessPurchase(*product) == ProcessingResult::COMPLETE) {
            Confirm(transaction.productId);
        }
    }
}

std::optional<PurchaseFailureReason> SandboxStore::TakeQueuedFailure(const std::string& productId) {
    const auto it = std::find_if(queuedFailures_.begin(), queuedFailures_.end(),
                                 [&](const auto& failure) { return failure.first == productId; });
    if (it == queuedFailures_.end()) {
        return std::nullopt;
    }
    const PurchaseFailureReason reason = it->second;
    queuedFailures_.erase(it);
    return reason;
}

void SandboxStore::Purchase(const std::string& productId) {
    if (listener_ == nullptr || controller_ == nullptr) {
        return;
    }
    Product* product = controller_->Find(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Product unknown;
        unknown.definition.id = productId;
        unknown.definition.storeSpecificId = productId;
        listener_->OnPurchaseFailed(product != nullptr ? *product : unknown,
                                    PurchaseFailureReason::PRODUCT_UNAVAILABLE);
        return;
    }
    // The purchase may have named the store's id; from here on the game's id is used, which is the
    // key of the pending list and the failure queue.
    const std::string& id = product->definition.id;
    const bool alreadyPending = std::any_of(pending_.begin(), pending_.end(),
                                            [&](const PendingTransaction& t) { return t.productId == id; });
    // Tested before the queued failures, so a refused repeat does not use one up.
    if (alreadyPending) {
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::EXISTING_PURCHASE_PENDING);
        return;
    }
    if (const auto failure = TakeQueuedFailure(id)) {
        listener_->OnPurchaseFailed(*product, *failure);
        return;
    }
    product->transactionID = "sandbox-" + std::to_string(nextTransaction_++);
    product->receipt = engine::json::Write(SandboxReceipt{"Sandbox", product->transactionID, id});
    // Copied before the callback, so what is recorded does not depend on what the listener does to
    // the product.
    const PendingTransaction transaction{id, product->transactionID, product->receipt};
    if (listener_->ProcessPurchase(*product) == ProcessingResult::PENDING) {
        // Recorded once the listener has answered, so a PENDING purchase is to be confirmed after
        // ProcessPurchase returns, not from inside it.
        pending_.push_back(transaction);
        SaveLedger();
    } else {
        // Completed on the spot, so it never enters the ledger and is not handed over again.
        confirmed_.push_back(transaction.transactionID);
    }
}

void SandboxStore::Confirm(const std::string& productId) {
    const Product* product = controller_ ? controller_->Find(productId) : nullptr;
    // Without a controller, or for a product it lacks, the given id is used as it stands and must
    // then be the game's id.
    const std::string id = product != nullptr ? product->definition.id : productId;
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const PendingTransaction& t) { return t.productId == id; });
    if (it == pending_.end()) {
        Log::Info("Sandbox store: no pending purchase of " + productId);
        return;
    }
    // The transaction id has to be taken before the erase invalidates the iterator.
    confirmed_.push_back(it->transactionID);
    pending_.erase(it);
    SaveLedger();
}

void SandboxStore::LoadLedger() {
    if (ledgerFile_.empty()) {
        return;
    }
    const auto text = PersistentData::ReadFile(ledgerFile_);
    if (!text) {
        return;
    }
    try {
        const auto entries = engine::json::Read<std::vector<LedgerEntry>>(*text);
        // Reached only after the whole text was read, so entries from the file replace the list
        // instead of mixing with it.
        pending_.clear();
        for (const LedgerEntry& e : entries) {
            pending_.push_back({e.productId, e.transactionID, e.receipt});
        }
    } catch (const std::exception& e) {
        Log::Error("Sandbox store ledger " + ledgerFile_ + " unreadable, starting empty: " + e.what());
    }
}

void SandboxStore::SaveLedger() const {
    if (ledgerFile_.empty()) {
        return;
    }
    std::vector<LedgerEntry> entries;
    for (const PendingTransaction& t : pending_) {
        entries.push_back({t.productId, t.transactionID, t.receipt});
    }
    // Writes the full list each time, an empty one included; otherwise the last confirmed purchase
    // would come back on the next run.
    PersistentData::WriteAtomic(ledgerFile_, engine::json::Write(entries));
}

}  // namespace engine::store
