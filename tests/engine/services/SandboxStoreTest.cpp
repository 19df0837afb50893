// The sandbox store as the purchase client uses it: a catalogue, payments kept pending until confirmed,
// the failures it answers with, and pending payments handed over again after a later initialisation.
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/services/SandboxStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine::store;
namespace fs = std::filesystem;

// Stands in for the purchase client: records every callback, answers payments as it is told.
class RecordingListener : public StoreListener {
public:
    // Keeps the controller's address, which is how the tests reach the purchase calls afterwards.
    // It stays null until this callback runs, so a non-null pointer also shows that initialisation
    // succeeded.
    void OnInitialized(StoreController& c, StoreExtensions& e) override {
        controller = &c;
        storeName = e.StoreName();
        events.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        // The reason is written as its number, so the expected texts are tied to the enumerators'
        // values: APP_NOT_KNOWN has to come out as "init failed 2".
        events.push_back("init failed " + std::to_string(static_cast<int>(reason)));
    }
    ProcessingResult ProcessPurchase(const Product& product) override {
        events.push_back("purchase " + product.definition.id);
        receipts.push_back(product.receipt);
        // Decides what becomes of the payment: PENDING leaves it open until it is confirmed,
        // COMPLETE closes it as soon as this returns.
        return answer;
    }
    // Records the store-specific id where ProcessPurchase records the plain id. Expected texts
    // such as "failed gem_pack 2" therefore also check that this id is filled in, even for a
    // product the catalogue does not have.
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        events.push_back("failed " + product.definition.storeSpecificId + " " +
                         std::to_string(static_cast<int>(reason)));
    }

    StoreController* controller = nullptr;
    std::string storeName;
    // Payments stay open unless a test changes this before the frame that delivers them.
    ProcessingResult answer = ProcessingResult::PENDING;
    std::vector<std::string> events;
    std::vector<std::string> receipts;
};

// Two products of different types, neither with a price of its own: prices come from SetProduct or
// from the store's default. Keep "unknown" and "gem_pack" out of this list, because tests use them
// as ids that cannot be found.
const std::vector<ProductDefinition> kCatalogue{
    {"gold_small", "", ProductType::CONSUMABLE},
    {"vip_month", "", ProductType::SUBSCRIPTION},
};

class SandboxStoreTest : public ::testing::Test {
protected:
    // The runtime is reached through static calls and outlives a single test, so it is shut down
    // here. GoogleTest calls this before it destroys the fixture, so the store and the listener
    // still exist at that point.
    void TearDown() override { engine::Runtime::Shutdown(); }

    // Callbacks come in a later frame, never inside the call.
    void Frame() { engine::Runtime::RunFrame(); }

    // Starts the store and runs the one frame that delivers the outcome. The check before the
    // frame shows that nothing was called back from inside Initialize. It needs a listener whose
    // controller is still null: a new one, or one whose earlier initialisation failed.
    void Initialize(SandboxStore& s, RecordingListener& l) {
        s.Initialize(l, kCatalogue);
        EXPECT_EQ(l.controller, nullptr);
        Frame();
    }

    SandboxStore store;
    RecordingListener listener;
};

TEST_F(SandboxStoreTest, CatalogueListsScriptedAndDefaultProductsWithTheirPrices) {
    // The decimal is an unscaled number and a count of decimal places: 8900 with 2 places is
    // 89.00. The display text is separate and is passed through with its comma and currency sign
    // as given.
    store.SetProduct("gold_small", {"89,00 ₽", StoreDecimal(8900, 2), "RUB", "Gold"});
    Initialize(store, listener);
    ASSERT_NE(listener.controller, nullptr);
    EXPECT_EQ(listener.storeName, "Sandbox");
    const Product* gold = listener.controller->WithID("gold_small");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->metadata.localizedPriceString, "89,00 ₽");
    EXPECT_EQ(gold->metadata.localizedPrice.ToString(), "89.00");
    EXPECT_DOUBLE_EQ(gold->metadata.localizedPrice.ToDouble(), 89.0);
    EXPECT_EQ(gold->metadata.isoCurrencyCode, "RUB");
    EXPECT_FALSE(gold->hasReceipt());
    const Product* vip = listener.controller->WithID("vip_month");
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->definition.type, ProductType::SUBSCRIPTION);
    // vip_month was never scripted, so its metadata is the store's default, priced in USD.
    EXPECT_EQ(vip->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(listener.controller->WithID("unknown"), nullptr);
    EXPECT_EQ(listener.controller->All().size(), 2u);
}

TEST_F(SandboxStoreTest, PaymentStaysPendingUntilConfirmed) {
    Initialize(store, listener);
    listener.controller->InitiatePurchase("gold_small");
    // The call has only asked for the payment; the listener hears of it in the next frame.
    EXPECT_TRUE(listener.receipts.empty());
    Frame();
    ASSERT_EQ(listener.events.back(), "purchase gold_small");
    // A copy, not a reference: the second purchase below appends to the same vector, which may
    // move its strings, and back() would then name the newer receipt.
    const std::string receipt = listener.receipts.back();
    EXPECT_NE(receipt.find("\"Payload\":\"gold_small\""), std::string::npos) << receipt;
    // The controller's product carries the same receipt that the callback was given, while before
    // the purchase hasReceipt() is false.
    EXPECT_EQ(listener.controller->WithID("gold_small")->receipt, receipt);
    ASSERT_EQ(store.pending().size(), 1u);

    // A second payment of the same product is refused while the first is open.
    listener.controller->InitiatePurchase("gold_small");
    Frame();
    EXPECT_EQ(listener.events.back(), "failed gold_small 1");

    // Confirming works without a frame: the payment moves from pending to confirmed within the
    // call, and the product can be bought again straight away.
    listener.controller->ConfirmPendingPurchase("gold_small");
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(store.confirmed().size(), 1u);
    listener.controller->InitiatePurchase("gold_small");
    Frame();
    EXPECT_EQ(listener.events.back(), "purchase gold_small");
    EXPECT_NE(listener.receipts.back(), receipt) << "each payment has its own transaction";
}

TEST_F(SandboxStoreTest, CompletedAnswerClosesThePaymentAtOnce) {
    Initialize(store, listener);
    // Has to be set before the frame, because ProcessPurchase reads it when the payment is
    // delivered. COMPLETE then does the work of ConfirmPendingPurchase, which this test never
    // calls.
    listener.answer = ProcessingResult::COMPLETE;
    listener.controller->InitiatePurchase("vip_month");
    Frame();
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(store.confirmed().size(), 1u);
}

// One row of the failure table. The script prepares the store, the product is then bought, and
// event is the exact last text the listener must hold, so the number at its end pins the reason.
// The name becomes part of the test's name and must be unique, with letters, digits or
// underscores.
struct FailureCase {
    const char* name;
    std::function<void(SandboxStore&)> script;
    const char* product;
    const char* event;
};

class SandboxStoreFailure : public SandboxStoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SandboxStoreFailure, IsReportedWithItsReason) {
    // Runs before Initialize, so that a change to the product list is in place when the catalogue
    // is built. Initialisation itself must still succeed, because these failures belong to the
    // payment.
    GetParam().script(store);
    Initialize(store, listener);
    ASSERT_NE(listener.controller, nullptr);
    listener.controller->InitiatePurchase(GetParam().product);
    Frame();
    EXPECT_EQ(listener.events.back(), GetParam().event);
    // A failed payment leaves nothing to confirm, and ProcessPurchase is not called for it, so no
    // receipt arrives.
    EXPECT_TRUE(store.pending().empty());
    EXPECT_TRUE(listener.receipts.empty());
}

// NotListed and NotAvailable both end in reason 2: a product that is absent from the catalogue and
// one that is listed but switched off are reported alike.
INSTANTIATE_TEST_SUITE_P(
    Reasons, SandboxStoreFailure,
    ::testing::Values(FailureCase{"Duplicate",
                                  [](SandboxStore& s) {
                                      s.QueuePurchaseFailure("gold_small",
                                                             PurchaseFailureReason::DUPLICATE_TRANSACTION);
                                  },
                                  "gold_small", "failed gold_small 6"},
                      FailureCase{"Cancelled",
                                  [](SandboxStore& s) {
                                      s.QueuePurchaseFailure("vip_month",
                                                             PurchaseFailureReason::USER_CANCELLED);
                                  },
                                  "vip_month", "failed vip_month 4"},
                      FailureCase{"NotListed", [](SandboxStore&) {}, "gem_pack", "failed gem_pack 2"},
                      FailureCase{"NotAvailable",
                                  [](SandboxStore& s) {
                                      // The metadata is ordinary; it is the final false that makes
                                      // the product unavailable.
                                      s.SetProduct("gold_small", SandboxStore::DefaultMetadata(), false);
                                  },
                                  "gold_small", "failed gold_small 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxStoreTest, QueuedFailureIsUsedOnceThenPaymentsGoThrough) {
    store.QueuePurchaseFailure("gold_small", PurchaseFailureReason::PAYMENT_DECLINED);
    Initialize(store, listener);
    listener.controller->InitiatePurchase("gold_small");
    Frame();
    // The first attempt used up the queued failure. It also left no open payment behind, or this
    // one would be refused with reason 1 instead of being delivered.
    listener.controller->InitiatePurchase("gold_small");
    Frame();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"initialized", "failed gold_small 5", "purchase gold_small"}));
}

TEST_F(SandboxStoreTest, InitialisationFailures) {
    store.FailInitialization(InitializationFailureReason::APP_NOT_KNOWN);
    Initialize(store, listener);
    EXPECT_EQ(listener.events.back(), "init failed 2");
    EXPECT_FALSE(store.initialized());

    // Withdraws the scripted failure, so the second attempt gets as far as the catalogue and fails
    // for a different reason, 1 instead of 2.
    store.FailInitialization(std::nullopt);
    store.SetDefaultProduct(std::nullopt);  // nothing of the catalogue is listed
    Initialize(store, listener);
    EXPECT_EQ(listener.events.back(), "init failed 1");
    // The same listener served both attempts, and neither reached OnInitialized.
    EXPECT_EQ(listener.controller, nullptr);
}

TEST_F(SandboxStoreTest, UnconfirmedPaymentIsHandedOverAgainAfterTheNextInitialisation) {
    Initialize(store, listener);
    listener.controller->InitiatePurchase("vip_month");
    Frame();
    const std::string receipt = listener.receipts.back();

    store.Restart();  // the report never reached the server
    // A new listener is needed, since the first one already holds a controller and the helper
    // expects null.
    RecordingListener next;
    Initialize(store, next);
    // No purchase was started in this session. Both events arrive within the helper's single
    // frame, initialisation first, so the client has its controller before it is handed an old
    // payment.
    EXPECT_EQ(next.events, (std::vector<std::string>{"initialized", "purchase vip_month"}));
    // The receipt is the earlier one, unchanged: this is the same transaction delivered again, not
    // a new payment.
    EXPECT_EQ(next.receipts, (std::vector<std::string>{receipt}));
    next.controller->ConfirmPendingPurchase("vip_month");

    store.Restart();
    RecordingListener third;
    Initialize(store, third);
    // Once confirmed, the payment is not handed over any more.
    EXPECT_EQ(third.events, (std::vector<std::string>{"initialized"}));
}

TEST_F(SandboxStoreTest, LedgerFileCarriesPendingPaymentsToANewProcess) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sandbox-store-ledger";
    // Clears what an interrupted run may have left; a pending payment in an old ledger would be
    // handed to the first store and upset the counts.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string ledger = (dir / "ledger.json").string();
    {
        // This store is destroyed at the end of the block with its payment still open, so the
        // second store can know of it only through the ledger file.
        SandboxStore first;
        first.SetLedgerFile(ledger);
        RecordingListener l;
        Initialize(first, l);
        l.controller->InitiatePurchase("gold_small");
        Frame();
        ASSERT_EQ(first.pending().size(), 1u);
    }
    SandboxStore second;
    second.SetLedgerFile(ledger);
    RecordingListener l;
    Initialize(second, l);
    EXPECT_EQ(l.events, (std::vector<std::string>{"initialized", "purchase gold_small"}));
    l.controller->ConfirmPendingPurchase("gold_small");

    // Opened while the second store is still alive, so the confirmation must already be in the
    // file and not wait for that store's destructor.
    SandboxStore third;
    third.SetLedgerFile(ledger);
    EXPECT_TRUE(third.pending().empty());
    fs::remove_all(dir);
}

TEST_F(SandboxStoreTest, DestroyedStoreOrDetachedListenerHearsNothing) {
    {
        // Initialize leaves its callback for the next frame, and the store is gone by then. The
        // frame must neither call the listener nor touch the destroyed store.
        SandboxStore gone;
        gone.Initialize(listener, kCatalogue);
    }
    Frame();
    store.Initialize(listener, kCatalogue);
    // The same rule for a store that lives on: detaching between the call and the frame cancels
    // the delivery.
    store.Detach(listener);
    Frame();
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(SandboxStoreTest, ScriptSetsProductsAndFailuresOrIsRefusedWhole) {
    // Created before the scripts are loaded, because it has to be in place when the refusals are
    // logged.
    engine::LogCapture log;
    // The price is text with a decimal point; "1,5" does not parse, and the script is refused just
    // as the truncated JSON below is.
    EXPECT_FALSE(store.LoadScript(R"({"products":[{"id":"gold_small","price":"1,5"}]})"));
    EXPECT_FALSE(store.LoadScript(R"({"products":[)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Sandbox store script refused"));
    ASSERT_TRUE(store.LoadScript(R"({
        "products":[{"id":"gold_small","priceText":"4,99 €","price":"4.99","currency":"EUR"}],
        "defaultProduct":false,
        "purchaseFailures":[{"productId":"gold_small","reason":6}]})"));
    Initialize(store, listener);
    ASSERT_NE(listener.controller, nullptr);
    // With "defaultProduct" false there is no fallback metadata, so vip_month drops out and
    // gold_small alone remains.
    EXPECT_EQ(listener.controller->All().size(), 1u);
    const Product* gold = listener.controller->WithID("gold_small");
    EXPECT_EQ(gold->metadata.localizedPriceString, "4,99 €");
    EXPECT_DOUBLE_EQ(gold->metadata.localizedPrice.ToDouble(), 4.99);
    listener.controller->InitiatePurchase("gold_small");
    Frame();
    EXPECT_EQ(listener.events.back(), "failed gold_small 6");
}

// An empty canonical means that Parse must refuse the text; value then plays no part.
struct DecimalCase {
    const char* text;
    std::optional<const char*> canonical;
    double value;
};

TEST(StoreDecimal, ParsesExactlyAndRefusesTheRest) {
    // Accepted texts keep their decimal places, so "4.90" does not shrink to "4.9", and ".5" gains
    // its leading zero. The twenty nines exceed a signed 64-bit integer, and such a number is
    // refused instead of being wrapped or rounded.
    const DecimalCase cases[] = {
        {"0.99", "0.99", 0.99},  {"4.90", "4.90", 4.9},      {"100", "100", 100.0},
        {"-0.5", "-0.5", -0.5},  {".5", "0.5", 0.5},         {"1,5", std::nullopt, 0},
        {"", std::nullopt, 0},   {"-", std::nullopt, 0},     {"1e3", std::nullopt, 0},
        {"+1", std::nullopt, 0}, {"1.2.3", std::nullopt, 0}, {"99999999999999999999", std::nullopt, 0},
    };
    for (const DecimalCase& c : cases) {
        const auto parsed = StoreDecimal::Parse(c.text);
        // Stops the test on a mismatch, so canonical is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.canonical.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->ToString(), *c.canonical) << c.text;
            EXPECT_DOUBLE_EQ(parsed->ToDouble(), c.value) << c.text;
        }
    }
    // Fewer digits than places are padded: 5 with 3 places is 0.005. For -5 the whole part is 0
    // and cannot carry the sign, so the minus has to be written separately.
    EXPECT_EQ(StoreDecimal(5, 3).ToString(), "0.005");
    EXPECT_EQ(StoreDecimal(-5, 3).ToString(), "-0.005");
}

}  // namespace
