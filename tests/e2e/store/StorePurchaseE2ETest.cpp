// The client on this machine pays through the sandbox store: a payment reaches devserver with its receipt,
// price and currency, stays pending while unconfirmed, and is handed over again when the client runs anew.
#include "../E2EClient.hpp"

#include "app/PlatformSandboxes.hpp"
#include "core/bus/EnumExtensions.hpp"
#include "core/net/BufferExtension.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxStore.hpp"

namespace e2e {
namespace {

using namespace engine::store;

enum class TEST_SHOP_COMMAND { BUY_PRODUCT = 6008, BUY_SUBSCRIPTION = 6009 };
CLIENT_EVENT_ENUM(TEST_SHOP_COMMAND, "e2e.TEST_SHOP_COMMAND", BUY_PRODUCT, BUY_SUBSCRIPTION)

// The payment report as the server expects it.
struct Payment {
    std::string receipt;
    double price = 0;
    std::string currency;
    std::string productId;
};
BOOST_DESCRIBE_STRUCT(Payment, (), (receipt, price, currency, productId))

// Does what the purchase client will: reports every payment to the server and keeps it pending.
class Buyer : public StoreListener {
public:
    void OnInitialized(StoreController& c, StoreExtensions&) override { controller = &c; }
    void OnInitializeFailed(InitializationFailureReason) override { failed = true; }
    ProcessingResult ProcessPurchase(const Product& product) override {
        const Payment payment{product.receipt, product.metadata.localizedPrice.ToDouble(),
                              product.metadata.isoCurrencyCode, product.definition.id};
        BufferExtension::Send(COMMAND_FAMILY::SHOP,
                              product.definition.type == ProductType::SUBSCRIPTION
                                  ? TEST_SHOP_COMMAND::BUY_SUBSCRIPTION
                                  : TEST_SHOP_COMMAND::BUY_PRODUCT,
                              payment);
        return ProcessingResult::PENDING;
    }
    void OnPurchaseFailed(const Product&, PurchaseFailureReason) override { failed = true; }

    StoreController* controller = nullptr;
    bool failed = false;
};

class StorePurchaseE2E : public ClientTest {
protected:
    // The client's store, initialised with the catalogue, for a new buyer.
    void InitializeStore(Buyer& buyer) {
        ASSERT_TRUE(InReadyBase());
        StoreService* store = engine::PlatformServices::Store();
        ASSERT_NE(dynamic_cast<SandboxStore*>(store), nullptr) << "the client runs on the sandbox store";
        store->Initialize(buyer, {{"gold_small", "", ProductType::CONSUMABLE}});
        ASSERT_TRUE(RunUntil([&] { return buyer.controller != nullptr || buyer.failed; }));
        ASSERT_NE(buyer.controller, nullptr);
    }
    std::vector<Payment> Reported() const {
        std::vector<Payment> payments;
        for (const std::string& data : Received(static_cast<int>(COMMAND_FAMILY::SHOP), 6008)) {
            payments.push_back(engine::json::Read<Payment>(data));
        }
        return payments;
    }
    std::string Ledger() const { return Read(root / "data" / std::string(PlatformSandboxes::kStoreLedger)); }
};

TEST_F(StorePurchaseE2E, UnconfirmedPaymentIsReportedAgainByTheNextRun) {
    fs::create_directories(root / "data");
    {
        std::ofstream script(root / "data" / std::string(PlatformSandboxes::kStoreScript));
        script
            << R"({"products":[{"id":"gold_small","priceText":"89,00 ₽","price":"89.00","currency":"RUB"}]})";
    }
    StartWithBuiltBundles();
    StartClient();
    Buyer first;
    InitializeStore(first);
    EXPECT_EQ(first.controller->WithID("gold_small")->metadata.localizedPriceString, "89,00 ₽");
    first.controller->InitiatePurchase("gold_small");
    ASSERT_TRUE(RunUntil([&] { return Reported().size() == 1; }));
    const Payment payment = Reported().front();
    EXPECT_EQ(payment.productId, "gold_small");
    EXPECT_DOUBLE_EQ(payment.price, 89.0);
    EXPECT_EQ(payment.currency, "RUB");
    EXPECT_NE(payment.receipt.find("\"Store\":\"Sandbox\""), std::string::npos) << payment.receipt;
    EXPECT_NE(Ledger().find("gold_small"), std::string::npos) << "pending in the store";

    // The server's confirmation never came; the next run hands the payment over again.
    StopClient();
    StartClient();
    Buyer second;
    InitializeStore(second);
    ASSERT_TRUE(RunUntil([&] { return Reported().size() == 2; }));
    EXPECT_EQ(Reported().back().receipt, payment.receipt);

    second.controller->ConfirmPendingPurchase("gold_small");
    EXPECT_EQ(Ledger(), "[]");
    second.controller->InitiatePurchase("gold_small");
    ASSERT_TRUE(RunUntil([&] { return Reported().size() == 3; }));
    EXPECT_NE(Reported().back().receipt, payment.receipt);
    EXPECT_FALSE(second.failed);
}

}  // namespace
}  // namespace e2e
