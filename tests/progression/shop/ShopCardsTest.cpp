// The shop's cards from their templates: prices and buttons of store and game-currency cards, the item
// cooldown, the gold card's amounts and badge, the offers card's offers and lifetime, the offer rewards.
#include "ShopFixture.hpp"

#include "engine/runtime/SceneManager.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxStore.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/purchase/IAPManager.hpp"
#include "progression/purchase/IAPProductsView.hpp"
#include "progression/shop/ShopItemScript.hpp"

#include <gtest/gtest.h>

namespace ShopTests {
namespace {

using Shop::SHOP_TAB;

// Makes cards from the templates in the library under one shared parent. No store client exists
// until a test calls ReadyStore, so a card can be checked both before and after prices are to be
// had.
class ShopCardsTest : public ShopFixture {
protected:
    // Runs a frame before handing the card out, so it has been through one update by the time
    // InitItems is called. The result is null if the template's root object lacks the script.
    template <class Script>
    Script* Make(const std::string& templateName) {
        auto* object = engine::TemplateLoader::Instantiate(*library->LoadTemplate(templateName), parent());
        Frame(0.016);
        return object->GetComponent<Script>();
    }
    engine::SceneObject* parent() {
        if (parent_ == nullptr) {
            parent_ = engine::SceneObject::Create("Cards");
        }
        return parent_;
    }
    // A store client on the sandbox store, ready, that lists the ids.
    void ReadyStore(const std::vector<std::string>& ids) {
        // The order counts: the sandbox store is in place before the client is added, and the ids
        // are broadcast once the client exists to hear them.
        engine::PlatformServices::SetStore(std::make_unique<engine::store::SandboxStore>());
        store = managers->AddComponent<IAPManager>();
        // Quotes each id and puts a comma before all but the first, so a and b give "a","b" inside
        // the consumables array.
        std::string list;
        for (const auto& id : ids) {
            list += (list.empty() ? "\"" : ",\"") + id + "\"";
        }
        Messenger<std::shared_ptr<IAPProductsView>>::Broadcast(
            SHOP_COMMAND::PRODUCT_IDS, JsonHelper::ToObject<IAPProductsView>("{\"consumables\":[" + list + "]}"));
        Frame(0.016);
        // A failed ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(store->IsInitialized());
        // Drops what was sent up to here, so that a test's later checks see its own requests
        // alone.
        TakeSent();
    }
    // The store is set through a static call and would outlive the test without this reset.
    void TearDown() override {
        engine::PlatformServices::Reset();
        ShopFixture::TearDown();
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return text ? text->Text() : "<none>"; }

    engine::SceneObject* parent_ = nullptr;
    IAPManager* store = nullptr;
};

TEST_F(ShopCardsTest, ItemOnCooldownShowsANamedCountdownAndAsksForTheTabWhenItEnds) {
    auto* ready = Make<Shop::ShopItemsItemScript>("ShopItemsCard");
    ready->InitItems(SHOP_TAB::ITEMS, engine::json::Write(Card(11, 10, 0)));
    EXPECT_TRUE(Shown(ready->button));
    EXPECT_FALSE(Shown(ready->timerText));

    auto* cooling = Make<Shop::ShopItemsItemScript>("ShopItemsCard");
    // 90000 milliseconds are 90 seconds of cooldown, and a card with 0, like the one above, is
    // ready at once.
    cooling->InitItems(SHOP_TAB::ITEMS, engine::json::Write(Card(12, 10, 90000)));
    Frame(0.016);
    EXPECT_FALSE(Shown(cooling->button));
    EXPECT_TRUE(Shown(cooling->timerText));
    // The timer's name joins the stuff type with the item id, GOLD and 12, so cards with different
    // ids count down apart.
    EXPECT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning("GOLD12"));
    TakeRequests();
    // One step of 91 seconds jumps past the cooldown. The frame after it gives the request time to
    // go out.
    Frame(91);
    Frame(0.016);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6002, "4"}}));

    ready->button->InvokeAction();
    // Buying sends the tab and the item id, here 4 and 11, and then asks for the tab again.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6003, "[4,11]"}, {6, 6002, "4"}}));
}

struct PriceCase {
    std::int64_t owned;
    std::int64_t price;
    bool interactable;
};

// ShopCardsTest already derives from gtest's Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add Test as a base a second time.
class GameCurrencyPrice : public ShopCardsTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(GameCurrencyPrice, ButtonIsOnlyInteractableWhenTheOwnedGoldCoversIt) {
    SetGold(GetParam().owned);
    auto* card = Make<Shop::ShopResourcesItemScript>("ShopResourcesCard");
    Shop::ShopStuffView view = Card(7, GetParam().price);
    view.url = "ab%localbundle%popup%1#shop_gold";
    card->InitItems(SHOP_TAB::RESOURCES, engine::json::Write(view));
    EXPECT_EQ(card->button->interactable(), GetParam().interactable);
    EXPECT_EQ(TextOf(card->buttonText), std::to_string(GetParam().price));
    card->button->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6003, "[2,7]"}})) << "the server decides in any case";
}

// Owning exactly the price is enough and one less is not. A negative price must stay out of reach
// although 1000 is more than -5; it is still printed as it came.
INSTANTIATE_TEST_SUITE_P(Amounts, GameCurrencyPrice,
                         ::testing::Values(PriceCase{100, 100, true}, PriceCase{99, 100, false},
                                           PriceCase{1000, -5, false}));

TEST_F(ShopCardsTest, GoldCardShowsGoldAndVipPointsAndItsBadgeOnlyWithAText) {
    Shop::ShopStuffView view = Card(1);
    view.productId = "gold_100";
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    gold.value = 550;
    gold.url = "ab%localbundle%popup%1#shop_gold";
    StuffView vip;
    vip.stuffType = STUFF_TYPE::VIP_POINT;
    vip.value = 60;
    vip.url = "ab%localbundle%popup%1#shop_vip";
    // The third entry cannot be read as JSON. It has to be passed over without costing the card
    // its gold and VIP amounts.
    view.contentJson = {engine::json::Write(gold), engine::json::Write(vip), "not json"};
    auto* plain = Make<Shop::ShopGoldItemScript>("ShopGoldCard");
    plain->InitItems(SHOP_TAB::GOLD, engine::json::Write(view));
    EXPECT_EQ(TextOf(plain->goldAmountText), "550");
    EXPECT_EQ(TextOf(plain->vipPointsAmountText), "60");
    // The badge is the parent of the bonus text, so it is the parent that must be hidden when
    // there is no text.
    EXPECT_FALSE(Shown(plain->bonusText->gameObject()->parent()));
    EXPECT_EQ(TextOf(plain->buttonText), "-") << "no store client yet";
    EXPECT_FALSE(plain->button->interactable());

    ReadyStore({"gold_100"});
    view.bonusPercentsAmount = "+10%";
    auto* badged = Make<Shop::ShopGoldItemScript>("ShopGoldCard");
    badged->InitItems(SHOP_TAB::GOLD, engine::json::Write(view));
    EXPECT_TRUE(Shown(badged->bonusText->gameObject()->parent()));
    EXPECT_EQ(TextOf(badged->buttonText), "0.99 USD");
    EXPECT_TRUE(badged->button->interactable());

    // The store is ready now but does not list this id, so the card looks as it did without a
    // store: a dash and a disabled button.
    view.productId = "gold_unknown";
    auto* unknown = Make<Shop::ShopGoldItemScript>("ShopGoldCard");
    unknown->InitItems(SHOP_TAB::GOLD, engine::json::Write(view));
    EXPECT_EQ(TextOf(unknown->buttonText), "-");
    EXPECT_FALSE(unknown->button->interactable());
}

TEST_F(ShopCardsTest, OffersCardShowsItsOffersAndRemovesItselfWhenExpired) {
    ReadyStore({"offer_a", "offer_b"});
    auto* two = Make<Shop::ShopOffersItemScript>("ShopOffersCard");
    two->InitItems(SHOP_TAB::SPECIAL_OFFER, engine::json::Write(OffersCard({Offer("offer_a"), Offer("offer_b")})));
    EXPECT_EQ(two->GetCurrentProductIds(), (std::vector<std::string>{"offer_a", "offer_b"}));
    // Two offers do not become two children. One TwoOffersItemScript layout holds them both.
    ASSERT_EQ(two->container->childCount(), 1u);
    EXPECT_NE(two->container->GetChild(0)->GetComponent<Shop::TwoOffersItemScript>(), nullptr);

    auto* three = Make<Shop::ShopOffersItemScript>("ShopOffersCard");
    three->InitItems(SHOP_TAB::SPECIAL_OFFER,
                     engine::json::Write(OffersCard({Offer("offer_a"), Offer("offer_b"), Offer("offer_c")})));
    Frame(0.016);
    EXPECT_EQ(three->container->childCount(), 0u) << "only the countdown";
    EXPECT_FALSE(TextOf(three->timerText).empty());
    EXPECT_FALSE(TextOf(two->timerText).empty()) << "two offers cards count down side by side";

    // Held by Ref because the card removes itself: Get then returns null, where a plain pointer
    // would dangle. The card's own time is 0 while its offer still has 60000, so it is the card's
    // lifetime that counts.
    engine::Ref<Shop::ShopOffersItemScript> expired(Make<Shop::ShopOffersItemScript>("ShopOffersCard"));
    expired->InitItems(SHOP_TAB::SPECIAL_OFFER, engine::json::Write(OffersCard({Offer("offer_a")}, 0)));
    Frame(0.016);
    EXPECT_EQ(expired.Get(), nullptr);
    // Content that cannot be read ends like an expired card: it is removed instead of staying
    // empty.
    engine::Ref<Shop::ShopOffersItemScript> broken(Make<Shop::ShopOffersItemScript>("ShopOffersCard"));
    broken->InitItems(SHOP_TAB::SPECIAL_OFFER, "{broken");
    Frame(0.016);
    EXPECT_EQ(broken.Get(), nullptr);
}

TEST_F(ShopCardsTest, SingleOfferShowsItsRewardsAndTheOldPriceFromTheStorePrice) {
    ReadyStore({"offer_a"});
    Shop::ShopStuffView offer = Offer("offer_a");
    // The offer carries no old price. It is worked out from the store's 0.99 and this value, and
    // the expected text is 1.99, not the 1.98 that plain doubling would give.
    offer.priceDiscountPercents = 1.0F;
    offer.value = 1500;
    StuffView hero;
    hero.stuffType = STUFF_TYPE::HERO;
    hero.stuffDesc = "Hero";
    StuffView ore;
    ore.stuffType = STUFF_TYPE::RESOURCES;
    ore.subType = "ORE";
    // A description that is a number is shortened, 123456 to "123K", while "five books" stays as
    // written. The offer's own amount of 1500 is shown in full.
    ore.stuffDesc = "123456";
    StuffView named;
    named.stuffType = STUFF_TYPE::TALENT_BOOKS;
    named.stuffDesc = "five books";
    offer.contentJson = {engine::json::Write(hero), engine::json::Write(ore), engine::json::Write(named)};
    auto* single = Make<Shop::SingleOfferItemScript>("ShopSingleOffer");
    single->InitItems(offer);
    EXPECT_EQ(TextOf(single->amountText), "1500");
    EXPECT_EQ(TextOf(single->oldPriceText), "1.99 USD");
    EXPECT_EQ(TextOf(single->buttonText), "0.99 USD");
    ASSERT_EQ(single->container->childCount(), 3u);
    // Joins each row's amount with a mark for a visible hero, so one comparison covers the order,
    // the texts and the hero picture. The hero row has no amount, which leaves "+hero" alone.
    std::vector<std::string> amounts;
    for (engine::SceneObject* row : single->container->children()) {
        auto* reward = row->GetComponent<Shop::SingleOfferRewardItemScript>();
        amounts.push_back(TextOf(reward->amountText) + (Shown(reward->heroGO.Get()) ? "+hero" : ""));
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"+hero", "123K", "five books"}));
}

}  // namespace
}  // namespace ShopTests
