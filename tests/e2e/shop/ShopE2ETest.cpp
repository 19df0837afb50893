// The shop against devserver: the HUD's shop button opens it, a sandbox payment goes from the tap to the
// server's confirmation, a game-currency purchase ends with the banner, a payment whose confirmation was
// lost with the link is reported again after the next login, and the push registration and the social
// binding reach the server (an account change logs in again, silently).
#include "../E2EClient.hpp"

#include "app/PlatformSandboxes.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxStore.hpp"
#include "framework/popups/ConnectionLostPopupScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "progression/purchase/IAPManager.hpp"
#include "progression/shop/BindSocialOfferPopupScript.hpp"
#include "progression/shop/PopupShopScript.hpp"
#include "progression/shop/ShopBuyStuffAnimScript.hpp"
#include "progression/shop/ShopItemScript.hpp"

#include <boost/json.hpp>

namespace {

namespace fs = e2e::fs;

// Runs the shop from the HUD button to the server's answers, with the sandbox store taking the
// payments. A test first calls StartShopServer, which joins two scenario files and starts server
// and client, then opens the shop or waits for the base. The helpers return null when what they
// wait for does not come, so tests check each result before tapping it.
class ShopE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override { ClientTest::SetUp(); }
    // The shop's scenario with the base folded in; `drop` removes the replies to that (family, command).
    void StartShopServer(std::pair<int, int> drop = {-1, -1}, const std::string& extraReplies = "[]") {
        // The client's bundle source and the server's HTTP root are the same folder, and both are
        // set before either side starts.
        options.bundles = e2e::BuiltBundles().string();
        Dev::DevServerOptions serverOptions;
        serverOptions.httpRoot = e2e::BuiltBundles().string();
        const auto folder = fs::path(CLIENT_SOURCE_DIR) / "tools" / "devserver" / "scenarios";
        auto scenario = boost::json::parse(e2e::Read(folder / "base.json")).as_object();
        auto area = boost::json::parse(e2e::Read(folder / "shop-progression.json")).as_object();
        auto& replies = scenario["replies"].as_array();
        for (const auto& reply : area.at("replies").as_array()) {
            const auto& r = reply.as_object();
            // With `drop` as {6, 6008} the shop's reply to that command is skipped: the server
            // still records the request but sends nothing back. The default {-1, -1} leaves the
            // list whole. Only the shop's replies are filtered, not those of the base.
            if (r.at("commandFamily").to_number<int>() == drop.first && r.at("command").to_number<int>() == drop.second) {
                continue;
            }
            replies.push_back(reply);
        }
        // The parsed value is kept in a variable because the loop walks an array inside it; a
        // temporary could be destroyed before the loop runs. Extra replies go in last, so dropping
        // a command and passing a new reply for it replaces the answer.
        const boost::json::value extra = boost::json::parse(extraReplies);
        for (const auto& reply : extra.as_array()) {
            replies.push_back(reply);
        }
        StartServerWith(boost::json::serialize(scenario), serverOptions);
        StartClient();
    }
    template <class Script>
    Script* OnShow() {
        // The cast gives null when a different popup is on show, so polling this waits for one
        // particular kind of popup.
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
    }
    Shop::PopupShopScript* OpenShop() {
        if (!InReadyBase()) {
            return nullptr;
        }
        auto* button = Find<engine::SceneObject>("Hud/Right/Shop");
        if (button == nullptr) {
            ADD_FAILURE() << "no shop button on the HUD";
            return nullptr;
        }
        Tap(button);
        Shop::PopupShopScript* shop = nullptr;
        // The lambda stores each lookup in `shop`, so it is still null here if the popup never
        // opened.
        RunUntil([&] { return (shop = OnShow<Shop::PopupShopScript>()) != nullptr; });
        return shop;
    }
    template <class T>
    static T* Find(const std::string& path) {
        auto* scene = engine::SceneManager::GetActiveScene();
        // The path is followed from each root in turn and the first match wins. Without an active
        // scene the loop gets an empty list and the result is null.
        for (auto* object : scene ? scene->roots() : std::vector<engine::SceneObject*>{}) {
            if (auto* found = object->Find(path)) {
                return found;
            }
        }
        return nullptr;
    }
    // The first card of the kind on show whose buy button can be pressed.
    template <class Card>
    Card* ReadyCard(Shop::PopupShopScript* shop) {
        Card* card = nullptr;
        // The card is looked up again every frame, and is accepted only when its button can be
        // pressed and the shop is not changing. After a tab switch this keeps the test from
        // tapping too early.
        RunUntil([&] {
            card = shop->container ? shop->container->template GetComponentInChildren<Card>() : nullptr;
            return card != nullptr && card->button && card->button->interactable() && !shop->changing;
        });
        return card;
    }
    engine::store::SandboxStore* Store() {
        // Null if the client runs on another kind of store.
        return dynamic_cast<engine::store::SandboxStore*>(engine::PlatformServices::Store());
    }
    std::vector<std::string> Receipts() const {
        std::vector<std::string> out;
        for (const auto& data : Received(6, 6008)) {
            // at() and as_object() throw on a payload without a receipt, so a malformed report
            // fails the test instead of being left out.
            out.push_back(boost::json::parse(data).as_object().at("receipt").as_string().c_str());
        }
        return out;
    }
};

TEST_F(ShopE2ETest, SandboxPaymentGoesFromTheTapToTheServersConfirmation) {
    StartShopServer();
    Shop::PopupShopScript* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* gold = ReadyCard<Shop::ShopGoldItemScript>(shop);
    ASSERT_NE(gold, nullptr) << "no gold card with a store price";
    EXPECT_EQ(gold->buttonText->Text(), "0.99 USD");
    Tap(gold->button->gameObject());
    // The store's confirmation is the last step of the payment, so once it is there the checks
    // below need no waiting of their own.
    ASSERT_TRUE(RunUntil([&] { return Store()->confirmed().size() == 1; })) << "not confirmed";
    EXPECT_EQ(Count(6, 6008), 1u);
    EXPECT_TRUE(Store()->pending().empty());
    // The store and the purchase manager each keep their own list of open payments, and both must
    // be empty.
    EXPECT_TRUE(IAPManager::Instance->unconfirmed().empty());

    // a game-currency purchase on the resources tab ends with the banner
    shop->tabGroupScript->buttons.at(2)->buttonComponent->InvokeAction();
    // Asking for the other card type keeps a gold card left from the previous tab from being
    // taken.
    auto* resources = ReadyCard<Shop::ShopResourcesItemScript>(shop);
    ASSERT_NE(resources, nullptr);
    Tap(resources->button->gameObject());
    auto* banner = shop->gameObject()->Find("Window/Banner")->GetComponent<Shop::ShopBuyStuffAnimScript>();
    ASSERT_TRUE(RunUntil([&] { return banner->amountText->Text() == "+10 000"; }));
    EXPECT_EQ(Received(6, 6003).size(), 1u);
}

TEST_F(ShopE2ETest, PaymentWhoseConfirmationWasLostIsReportedAgainAfterTheNextLogin) {
    StartShopServer({6, 6008});  // this server never confirms
    Shop::PopupShopScript* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* gold = ReadyCard<Shop::ShopGoldItemScript>(shop);
    ASSERT_NE(gold, nullptr);
    Tap(gold->button->gameObject());
    // The link is cut only after the server has the report, so what gets lost is the confirmation
    // and not the payment message.
    ASSERT_TRUE(RunUntil([&] { return Count(6, 6008) == 1; }));

    server->CloseAllClients();
    ConnectionLostPopupScript* lost = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* host = PopupParent::Current();
        // The connection-lost popup has its own slot on the host, apart from the `script` that
        // OnShow reads, so it can be found while the shop is open.
        auto* slot = host ? host->connectionLostParent.Get() : nullptr;
        lost = slot ? dynamic_cast<ConnectionLostPopupScript*>(slot->script.Get()) : nullptr;
        return lost != nullptr;
    }));
    lost->reconnectButton->InvokeAction();
    ASSERT_TRUE(RunUntil([&] { return Count(6, 6008) == 2; })) << "not reported again after the login";
    // The same receipt both times shows that the old payment was reported again and no new one was
    // made.
    EXPECT_EQ(Receipts()[1], Receipts()[0]);
    EXPECT_EQ(Store()->pending().size(), 1u) << "still pending: nothing lost, nothing confirmed";
    EXPECT_TRUE(Store()->confirmed().empty());
    EXPECT_EQ(Count(6, 6001), 2u) << "the store was initialised once";
}

TEST_F(ShopE2ETest, PushRegistrationAndTheSocialBindingReachTheServer) {
    // this server says the social profile belongs to another account
    StartShopServer({1, 1002}, R"([{"commandFamily": 1, "command": 1002,
        "send": [{"commandFamily": 1, "command": 1037}]}])");
    ASSERT_TRUE(InReadyBase());
    // No test action leads to this message: the client registers by itself after entering the
    // base.
    ASSERT_TRUE(RunUntil([&] { return Count(1, 1004) == 1; }));
    EXPECT_NE(Received(1, 1004)[0].find("\"token\""), std::string::npos);

    UserBuffer::GetBindOffer();
    BindSocialOfferPopupScript* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (offer = OnShow<BindSocialOfferPopupScript>()) != nullptr; }));
    Tap(offer->signInBtn->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Count(1, 1002) == 1; })) << "no binding sent";
    EXPECT_EQ(Received(1, 1002)[0], R"([1,"player@sandbox.invalid","Sandbox Player","1000001"])");

    bool popupSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        auto* host = PopupParent::Current();
        auto* slot = host ? host->connectionLostParent.Get() : nullptr;
        // Kept over all polled frames, so a popup that showed only briefly before the second login
        // still counts.
        popupSeen = popupSeen || (slot != nullptr && slot->script.Get() != nullptr);
        return Count(0, 1) == 2;
    })) << "no second login after the account change";
    EXPECT_FALSE(popupSeen) << "the account change reconnects silently";
    ASSERT_TRUE(RunUntil([&] { return Count(1, 1004) == 2; })) << "push registration after the new login";
}

}  // namespace
