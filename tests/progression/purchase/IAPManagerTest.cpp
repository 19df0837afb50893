// The store purchase client on the sandbox store: every payment is reported with its receipt and stays
// pending until the server confirms it; a store answer "already pending" or "duplicate" sends the report
// again and never closes the payment itself; unconfirmed reports go out again after each login.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/records/ShopCommand.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxStore.hpp"
#include "progression/purchase/IAPManager.hpp"
#include "progression/purchase/PurchaseModel.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopEvent.hpp"
#include "progression/shop/ShopHelper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine::store;

// Two consumables and one subscription. The kind decides the command a payment is reported with,
// and the slow store test counts these three ids in the catalogue.
constexpr const char* kProducts = R"({"consumables":["gold_small","offer_1"],"subscriptions":["vip_month"]})";

// One thing the manager let out. A command of -1 marks the local shop event, with the product id
// as data; other values are command numbers sent to the server. Keeping both in one list lets a
// test check their order.
struct Sent {
    int command = 0;
    std::string data;
};

// Runs the manager between a sandbox store and a server played by the test: what it sends is
// caught on the bus, and the server's answers go in through buffer. PlatformServices owns the
// store, so the store pointer holds only as long as that store stays installed.
class IAPManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<SandboxStore>();
        store = owned.get();
        // 8900 with two decimals is 89.00. The price text writes it with a comma, so a report that
        // parsed the text instead of taking the decimal would risk a wrong price.
        store->SetProduct("gold_small", {"89,00 ₽", StoreDecimal(8900, 2), "RUB", ""});
        engine::PlatformServices::SetStore(std::move(owned));
        engine::SceneManager::RegisterScene("Purchases", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Purchases");
        managers = engine::SceneObject::Create("Managers");
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) {
                const auto envelope = engine::json::Read<ServerCommandView>(text);
                // Other families are left out, so that the exact counts in the tests cover shop
                // traffic only.
                if (envelope.commandFamily == COMMAND_FAMILY::SHOP) {
                    sent.push_back({envelope.command, envelope.data});
                }
            },
            managers);
        Messenger<std::string>::AddListener(
            SHOP_EVENT::PROCESS_PURCHASE, [this](const std::string& id) { sent.push_back({-1, id}); }, managers);
        // Added after the store is installed and both listeners are in place, so nothing the
        // manager does from its start on is missed.
        manager = managers->AddComponent<IAPManager>();
        Frame();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::PlatformServices::Reset();
    }

    void Frame() { engine::Runtime::RunFrame(); }
    void Login() { Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS); }
    // Login, the server's product list, the store's answer.
    void InitializeStore() {
        Login();
        buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), kProducts);
        Frame();
        ASSERT_TRUE(manager->IsInitialized());
        sent.clear();
    }
    void Buy(const std::string& id) {
        manager->BuyProductID(id);
        // The store's answer arrives in a frame, so without this the payment would not be there to
        // check.
        Frame();
    }
    void ServerConfirms(const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::CONFIRM_BUY_PRODUCT), data);
    }
    // Decodes the data as a purchase, so it is meant for the two report commands, 6008 and 6009.
    // Count serves for the others, as it leaves the data alone.
    std::vector<PurchaseModel> Reports(int command) const {
        std::vector<PurchaseModel> out;
        for (const auto& s : sent) {
            if (s.command == command) {
                out.push_back(engine::json::Read<PurchaseModel>(s.data));
            }
        }
        return out;
    }
    int Count(int command) const {
        int n = 0;
        for (const auto& s : sent) {
            n += s.command == command ? 1 : 0;
        }
        return n;
    }
    std::string LogText() const {
        std::string text;
        for (const auto& line : log.Lines()) {
            text += line.text + "\n";
        }
        return text;
    }
    // Null when the manager has no product of that id.
    const Product* product(const std::string& id) const {
        const auto wrapper = manager->GetProduct(id);
        return wrapper ? wrapper->product() : nullptr;
    }

    engine::LogCapture log;
    SandboxStore* store = nullptr;
    engine::SceneObject* managers = nullptr;
    IAPManager* manager = nullptr;
    ShopBuffer buffer;
    std::vector<Sent> sent;
};

struct PaymentCase {
    const char* productId;
    int reportCommand;
    double price;
    const char* currency;
};

class PaymentReport : public IAPManagerTest, public ::testing::WithParamInterface<PaymentCase> {};

// Follows one payment to its end: the store takes it, the shop event and the report go out, and it
// stays pending in the store until the server's answer closes it there and clears the manager's
// own record.
TEST_P(PaymentReport, IsReportedAfterTheShopEventAndClosedOnlyByTheServer) {
    const PaymentCase& c = GetParam();
    InitializeStore();
    Buy(c.productId);

    // Exactly the event and one report; a second report of the same payment would fail here.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, -1) << "the shop event comes before the report";
    EXPECT_EQ(sent[0].data, c.productId);
    const auto reports = Reports(c.reportCommand);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].productId, c.productId);
    EXPECT_DOUBLE_EQ(reports[0].price, c.price);
    EXPECT_EQ(reports[0].currency, c.currency);
    // The receipt must be the store's own text, unchanged, since it is what ties the report to the
    // payment.
    EXPECT_EQ(reports[0].receipt, store->pending().at(0).receipt);
    EXPECT_TRUE(store->confirmed().empty()) << "pending until the server confirms";

    ServerConfirms(c.productId);
    EXPECT_TRUE(store->pending().empty());
    EXPECT_EQ(store->confirmed().size(), 1u);
    EXPECT_TRUE(manager->unconfirmed().empty());
}

// Consumables are reported with 6008 and subscriptions with 6009. The second case uses a product
// with no price set in SetUp, so its 0.99 USD is the sandbox's own default.
INSTANTIATE_TEST_SUITE_P(Kinds, PaymentReport,
                         ::testing::Values(PaymentCase{"gold_small", 6008, 89.0, "RUB"},
                                           PaymentCase{"vip_month", 6009, 0.99, "USD"}));

TEST_F(IAPManagerTest, ConfirmationAsJsonStringAlsoClosesThePayment) {
    InitializeStore();
    Buy("gold_small");
    // The id arrives in JSON quotes here and bare in the other tests; both forms must lead to the
    // same payment.
    ServerConfirms("\"gold_small\"");
    EXPECT_TRUE(store->pending().empty());
}

TEST_F(IAPManagerTest, StoreSayingAlreadyPendingSendsTheSameReportAgainAndConfirmsNothing) {
    InitializeStore();
    Buy("gold_small");
    // Copied before the second purchase, so the check below compares against the first payment's
    // receipt and not one made later.
    const std::string receipt = store->pending().at(0).receipt;
    sent.clear();

    Buy("gold_small");  // the sandbox answers EXISTING_PURCHASE_PENDING
    const auto again = Reports(6008);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].receipt, receipt);
    // Still one payment: the second attempt neither added another nor closed the first.
    EXPECT_EQ(store->pending().size(), 1u);
    EXPECT_TRUE(store->confirmed().empty());
    EXPECT_NE(LogText().find("PurchaseFailureReason: EXISTING_PURCHASE_PENDING"), std::string::npos);
}

struct FailureCase {
    PurchaseFailureReason reason;
    bool reportedAgain;
};

class PurchaseFailure : public IAPManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PurchaseFailure, OnlyPendingAndDuplicateReportAgainAndNoneConfirms) {
    InitializeStore();
    // A real payment is left pending first, so there is something to report again and something
    // that could wrongly be confirmed.
    Buy("vip_month");
    sent.clear();
    // The failure is passed in directly, which allows reasons that the sandbox would not give for
    // this purchase.
    manager->OnPurchaseFailed(*product("vip_month"), GetParam().reason);
    EXPECT_EQ(Count(6009), GetParam().reportedAgain ? 1 : 0);
    EXPECT_EQ(store->pending().size(), 1u);
    EXPECT_TRUE(store->confirmed().empty());
}

// Both reasons that report again mean that a payment already exists. A cancelled or declined one
// has nothing new to tell the server.
INSTANTIATE_TEST_SUITE_P(Reasons, PurchaseFailure,
                         ::testing::Values(FailureCase{PurchaseFailureReason::EXISTING_PURCHASE_PENDING, true},
                                           FailureCase{PurchaseFailureReason::DUPLICATE_TRANSACTION, true},
                                           FailureCase{PurchaseFailureReason::USER_CANCELLED, false},
                                           FailureCase{PurchaseFailureReason::PAYMENT_DECLINED, false}));

TEST_F(IAPManagerTest, DuplicateOfAPaymentFromAnEarlierRunIsReportedFromTheStoreReceipt) {
    InitializeStore();
    // A copy, so the altered receipt does not reach the store's product. Nothing was bought in
    // this test, so the manager has no record of its own and must build the report from the
    // product it is given.
    Product earlier = *product("gold_small");
    earlier.receipt = R"({"Store":"Sandbox","TransactionID":"old-1"})";
    manager->OnPurchaseFailed(earlier, PurchaseFailureReason::DUPLICATE_TRANSACTION);
    const auto reports = Reports(6008);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].receipt, earlier.receipt);
    // The price comes from the product's store data, as the receipt text holds none.
    EXPECT_DOUBLE_EQ(reports[0].price, 89.0);
    EXPECT_TRUE(store->confirmed().empty());
}

TEST_F(IAPManagerTest, UnconfirmedReportsGoOutAgainAfterEveryLoginUntilConfirmed) {
    InitializeStore();
    Buy("gold_small");
    sent.clear();

    Login();  // the link was lost before the server's confirmation
    EXPECT_EQ(Count(6001), 0) << "the catalogue is fixed for the process";
    ASSERT_EQ(Reports(6008).size(), 1u);
    EXPECT_EQ(Reports(6008)[0].receipt, store->pending().at(0).receipt);
    Login();
    // The list was not cleared after the first login, so two in total means one more report for
    // the second login.
    EXPECT_EQ(Reports(6008).size(), 2u);

    ServerConfirms("gold_small");
    sent.clear();
    Login();
    // The whole list is checked, so neither an old report nor a new request for the product ids
    // may go out.
    EXPECT_TRUE(sent.empty());
}

TEST_F(IAPManagerTest, AfterARestartThePendingPaymentIsHandedOverAndReportedAgain) {
    InitializeStore();
    Buy("gold_small");
    const std::string receipt = store->pending().at(0).receipt;
    // a new process: a new manager on the same store
    store->Restart();
    // The old manager and the old listeners hang on this object and go together, so the list is
    // not filled twice once the new listener is added.
    engine::Object::Destroy(managers);
    Frame();
    // The new manager must find no earlier instance, or this would not stand for a fresh process.
    ASSERT_EQ(IAPManager::Instance, nullptr);
    managers = engine::SceneObject::Create("Managers2");
    Messenger<std::string>::AddListener(
        CONNECTION_EVENT::SEND_MESSAGE,
        [this](const std::string& text) {
            const auto envelope = engine::json::Read<ServerCommandView>(text);
            sent.push_back({envelope.command, envelope.data});
        },
        managers);
    manager = managers->AddComponent<IAPManager>();
    // Emptied once the new manager is in place, so the report found below can't be the one from
    // before the restart.
    sent.clear();
    Login();
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), kProducts);
    Frame();
    ASSERT_EQ(Reports(6008).size(), 1u);
    // Nothing is bought after the restart. The new manager has no memory of the payment, so the
    // report can only come from what the store hands over while it initialises.
    EXPECT_EQ(Reports(6008)[0].receipt, receipt);
}

// Never answers: the initialisation stays in progress.
class SilentStore : public StoreService {
public:
    void Initialize(StoreListener&, const std::vector<ProductDefinition>& catalogue) override {
        // Copies the list, since the reference may not outlive the call. The number of entries is
        // the number of times an initialisation was started.
        catalogues.push_back(catalogue);
    }
    void Detach(StoreListener&) override {}
    std::vector<std::vector<ProductDefinition>> catalogues;
};

TEST_F(IAPManagerTest, LoginDuringASlowStoreInitialisationStartsNoSecondOne) {
    auto silent = std::make_unique<SilentStore>();
    SilentStore* slow = silent.get();
    // Replaces the store after the manager was created, so the manager must fetch the service when
    // it initialises. The fixture's store pointer belongs to the replaced store and is not used in
    // this test.
    engine::PlatformServices::SetStore(std::move(silent));
    Login();
    EXPECT_EQ(Count(6001), 1);
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), kProducts);
    // The second login and the second list both come while the first initialisation is still open;
    // neither may start another or ask for the ids again.
    Login();
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), kProducts);
    Frame();
    EXPECT_EQ(Count(6001), 1);
    ASSERT_EQ(slow->catalogues.size(), 1u);
    EXPECT_EQ(slow->catalogues[0].size(), 3u);
    EXPECT_TRUE(manager->IsInitializing());
    EXPECT_FALSE(manager->IsInitialized());
    // Refused on the spot with a log line, so no frame is needed before the check.
    manager->BuyProductID("gold_small");
    EXPECT_NE(LogText().find("BuyProductID FAIL. Not initialized."), std::string::npos);
}

TEST_F(IAPManagerTest, BadInputIsLoggedAndChangesNothing) {
    // No product is known yet, so the confirmation has nothing to match and must be dropped.
    ServerConfirms("gold_small");  // before the store is ready
    EXPECT_TRUE(store->confirmed().empty());

    Login();
    // An empty id, a repeated id and no subscriptions at all: the one good id must still be enough
    // to bring the store up.
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS),
                          R"({"consumables":["gold_small","","gold_small"]})");
    Frame();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(product("vip_month"), nullptr);

    Buy("no_such_product");
    EXPECT_NE(LogText().find("BuyProductID: FAIL. Not purchasing product"), std::string::npos);
    ServerConfirms("no_such_product");
    // Valid JSON but no object, and it comes after the store is ready; it must leave the running
    // store as it is.
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), "null");
    EXPECT_TRUE(store->pending().empty());
    EXPECT_TRUE(store->confirmed().empty());
}

TEST_F(IAPManagerTest, FailedInitialisationLeavesPricesUnavailable) {
    // Set before the login, as the failure has to be in place when the product list starts the
    // store.
    store->FailInitialization(InitializationFailureReason::PURCHASING_UNAVAILABLE);
    Login();
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::PRODUCT_IDS), kProducts);
    Frame();
    EXPECT_FALSE(manager->IsInitialized());
    // Both flags must be false. Had the manager stayed in the initialising state, the next login
    // would be held back as in the slow store test.
    EXPECT_FALSE(manager->IsInitializing());
    EXPECT_NE(LogText().find("OnInitializeFailed InitializationFailureReason:PURCHASING_UNAVAILABLE"),
              std::string::npos);
    sent.clear();
    Login();  // the next login tries again
    EXPECT_EQ(Count(6001), 1);
}

struct OldPriceCase {
    StoreDecimal price;
    const char* currency;
    float discount;
    const char* expected;  // nullptr: none
};

class OldPrice : public ::testing::TestWithParam<OldPriceCase> {};

TEST_P(OldPrice, ComesFromTheStoreDecimalNotThePriceText) {
    const OldPriceCase& c = GetParam();
    Product p;
    // a price text in another culture's format must not matter
    p.metadata = {"1 234,56 ₽", c.price, c.currency, ""};
    // The wrapper is given the address of p, which lives until the end of the test.
    const auto text = ShopHelper::OldPriceText(ProductWrapper(&p), c.discount);
    if (c.expected == nullptr) {
        EXPECT_FALSE(text.has_value());
    } else {
        // With the fallback, a missing text shows up as a failed comparison and not as an
        // exception.
        EXPECT_EQ(text.value_or("<none>"), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Prices, OldPrice,
                         ::testing::Values(OldPriceCase{StoreDecimal(499, 2), "USD", 1.0F, "9.99 USD"},
                                           OldPriceCase{StoreDecimal(8900, 2), "RUB", 0.5F, "133.99 RUB"},
                                           OldPriceCase{StoreDecimal(99, 2), "USD", 0.0F, "0.99 USD"},
                                           OldPriceCase{StoreDecimal(499, 2), "USD", -3.0F, nullptr}));

}  // namespace
