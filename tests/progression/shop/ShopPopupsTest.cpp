// The purchase result banner, the special offer window, the subscription carousel and the social binding
// offer, each from its template as the server's views arrive.
#include "ShopFixture.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/platform/Localization.hpp"
#include "framework/popups/records/BindSocialOfferView.hpp"
#include "framework/popups/records/OfferPopupView.hpp"
#include "framework/popups/records/SubscribePopupView.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/shop/BindSocialOfferPopupScript.hpp"
#include "progression/shop/OfferPopupScript.hpp"
#include "progression/shop/PopupShopScript.hpp"
#include "progression/shop/ShopBuyStuffAnimScript.hpp"
#include "progression/shop/ShopEvent.hpp"
#include "progression/shop/ShopSubscribeItemScript.hpp"

#include <gtest/gtest.h>

namespace ShopTests {
namespace {

using Shop::SHOP_TAB;
using Shop::ShopBuyStuffAnimScript;

// Adds to the shop fixture what these windows share: known texts, JSON builders and openers. An
// opener records a failed expectation and returns null when its window or component is not there,
// so a test asserts the pointer before using it.
class ShopPopupsTest : public ShopFixture {
protected:
    // The texts are merged after the base set-up. Each key gets its own wording, so a header
    // assertion tells which key was chosen: "Not bought" and "Not collected" are both failures,
    // but from different windows.
    void SetUp() override {
        ShopFixture::SetUp();
        engine::Localization::Instance().MergeFromText(R"({"EN": {
            "SHOP_PURCHASE_SUCCESS": "Bought", "SHOP_PURCHASE_FAIL": "Not bought",
            "POPUP_PAID_QUEST_COLLECT_REWARD_FAIL": "Not collected",
            "POPUP_WEEKLY_BONUS_COLLECT_REWARD_SUCCESS": "Weekly collected",
            "SUBSCRIBE_REWARD_BUILDER_RECEIVED": "Received"}})");
    }
    // The banner is a child of the shop window's template, so the shop has to be opened first,
    // here with the single tab 1. EXPECT is used because ASSERT can only return from a void
    // function; the null checks then carry a failure to the caller.
    ShopBuyStuffAnimScript* OpenBanner() {
        Receive(SHOP_COMMAND::GET_SHOP, R"({"availableTabs":[{"shopTabType":1}],"startTab":1})");
        auto* shop = OnShow<Shop::PopupShopScript>();
        EXPECT_NE(shop, nullptr);
        auto* banner = shop ? shop->gameObject()->Find("Window/Banner") : nullptr;
        return banner ? banner->GetComponent<ShopBuyStuffAnimScript>() : nullptr;
    }
    // Builds the server's purchase result by plain concatenation. Nothing is escaped, so the
    // amount and the icon must not contain quotes or backslashes.
    static std::string Result(bool success, const std::string& amount, const std::string& icon = "") {
        return "{\"iconUrl\":\"" + icon + "\",\"amountDescription\":\"" + amount + "\",\"success\":" +
               (success ? "true" : "false") + "}";
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return text ? text->Text() : "<none>"; }
    // One carousel page as the JSON text that the popup view carries. An empty productId stands
    // for a page already subscribed to, timeLeft is in milliseconds, and the second reward is set
    // only on request, because its absence changes the page's layout.
    static std::string Page(const std::string& header, const std::string& productId, std::int64_t timeLeft,
                            bool additional, bool canGetReward = false) {
        Shop::SubscribeStuffView page;
        page.stuffName = header;
        page.canGetReward = canGetReward;
        Shop::ShopStuffView main = Card(5, 3);
        main.productId = productId;
        main.timeLeft = timeLeft;
        page.mainReward = main;
        if (additional) {
            page.additionalReward = Card(6, 50);
        }
        return engine::json::Write(page);
    }
    // Goes past the server command and shows the popup from a view directly. The strings are
    // handed over undecoded, which lets a test mix in a page that is not JSON.
    Shop::ShopSubscribeItemScript* OpenSubscriptions(const std::vector<std::string>& pages) {
        auto view = std::make_shared<SubscribePopupView>();
        view->stuffJson = pages;
        auto* popup = Show<SubscribePopupScript>(view);
        EXPECT_NE(popup, nullptr);
        return popup ? popup->mainScript.Get() : nullptr;
    }
    // Calls the actions registered for the direction as the listener would, without simulating
    // touches. The 30 frames let the page change finish, since input during a change is dropped.
    void Swipe(Shop::ShopSubscribeItemScript* carousel, SwipeListener::SWIPE_DIRECTION direction) {
        for (auto& action : carousel->swipeListener->swipeActions[direction]) {
            action();
        }
        Frames(30);
    }
};

TEST_F(ShopPopupsTest, BannerShowsResultsOneAtATimeInArrivalOrder) {
    ShopBuyStuffAnimScript* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    int ended = 0;
    banner->SetOnEndAnimationAction([&] { ++ended; });
    // All three results arrive before a single frame has run, so the banner has to queue them and
    // cannot simply overwrite its texts.
    for (const char* amount : {"+1", "+2", "+3"}) {
        buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::BUY_STUFF), Result(true, amount));
    }
    Frames(3);
    EXPECT_EQ(TextOf(banner->amountText), "+1");
    EXPECT_EQ(TextOf(banner->headerText), "Bought");
    EXPECT_TRUE(banner->anim->IsInState("Show"));
    // Twenty more frames are still short of the animation's end, so the second result must not
    // have replaced the first.
    Frames(20);
    EXPECT_EQ(TextOf(banner->amountText), "+1") << "the next waits for the end of the animation";

    // One step of two seconds takes the animation past its end. That calls the end action once and
    // releases the next result from the queue.
    Frame(2.0);  // the show animation ends with its event
    Frames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(TextOf(banner->amountText), "+2");

    banner->btn->InvokeAction();  // a tap dismisses without the end action
    Frames(3);
    EXPECT_EQ(TextOf(banner->amountText), "+3");
    EXPECT_EQ(ended, 1);
}

// The failed result carries an amount and an icon on purpose: the blank text, the hidden icon and
// the empty request list then show that the banner ignored them, not that they were absent.
TEST_F(ShopPopupsTest, FailedResultShowsTheFailureHeaderWithoutAmountOrIcon) {
    ShopBuyStuffAnimScript* banner = OpenBanner();
    ASSERT_NE(banner, nullptr);
    // Forgets the sprites requested while the shop was opening, so that the list checked below
    // belongs to this result alone.
    sprites->requested.clear();
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::BUY_STUFF),
                          Result(false, "+10", "ab%localbundle%popup%1#shop_gold"));
    Frames(3);
    EXPECT_EQ(TextOf(banner->headerText), "Not bought");
    EXPECT_EQ(TextOf(banner->amountText), "");
    EXPECT_FALSE(Shown(banner->stuffComponent));
    EXPECT_TRUE(sprites->requested.empty());

    // the same banner in the weekly bonus window: the paid quest's failure text
    banner->parent = ShopBuyStuffAnimScript::ANIM_PARENT::WEEKLY_BONUS;
    // Dismisses the result on screen first. Results are shown one at a time, so the next one would
    // otherwise wait behind it.
    banner->btn->InvokeAction();
    // Broadcasts the decoded view directly, without the command buffer. The banner must react to
    // the message itself, whoever sends it.
    Messenger<std::shared_ptr<Shop::ShopPurchasingResultView>>::Broadcast(
        SHOP_COMMAND::BUY_STUFF, JsonHelper::ToObject<Shop::ShopPurchasingResultView>(Result(false, "")));
    Frames(3);
    EXPECT_EQ(TextOf(banner->headerText), "Not collected");

    banner->btn->InvokeAction();
    // A success under the same parent takes the weekly bonus text, so the parent selects the
    // wording for both outcomes. This result comes through the buffer again and, unlike the
    // failure, must show its icon.
    buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::BUY_STUFF),
                          Result(true, "+5", "ab%localbundle%popup%1#shop_gold"));
    Frames(3);
    EXPECT_EQ(TextOf(banner->headerText), "Weekly collected");
    EXPECT_TRUE(Shown(banner->stuffComponent));
    EXPECT_TRUE(banner->anim->IsInState("Show")) << "shown once the icon is there";
}

TEST_F(ShopPopupsTest, ExpiredOfferClosesAtOnceAndAsksForTheHudState) {
    auto view = std::make_shared<OfferPopupView>();
    view->offer = OffersCard({Offer("offer_a")}, 0);
    // Drops what was sent before the window opened, leaving only the commands caused by the offer
    // closing.
    TakeSent();
    Show<Offers::OfferPopupScript>(view);
    Settle();
    EXPECT_EQ(OnShow<Offers::OfferPopupScript>(), nullptr);
    std::vector<int> user;
    // The comparison below is exact in content and order: 1031 first, then 1035. The two
    // statistics commands are filtered out so that they cannot disturb it.
    for (const auto& s : TakeSent()) {
        if (s.family == 1 && s.command != 1033 && s.command != 1034) {  // statistics left out
            user.push_back(s.command);
        }
    }
    EXPECT_EQ(user, (std::vector<int>{1031, 1035}));
}

TEST_F(ShopPopupsTest, PayingOneOfTheOffersClosesTheWindowAnotherPaymentDoesNot) {
    auto view = std::make_shared<OfferPopupView>();
    view->offer = OffersCard({Offer("offer_a"), Offer("offer_b")});
    // The card's own id differs from those of both offers. It names the countdown timer, "OFFER_"
    // plus "offer_pair", while the window closes on the id of an offer inside the card.
    view->offer->productId = "offer_pair";
    auto* popup = Show<Offers::OfferPopupScript>(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning("OFFER_offer_pair"));
    Messenger<std::string>::Broadcast(SHOP_EVENT::PROCESS_PURCHASE, std::string("gold_100"));
    Settle();
    EXPECT_EQ(OnShow<Offers::OfferPopupScript>(), popup);
    // Pays the second offer, so a check of the first id alone would not be enough to close the
    // window.
    Messenger<std::string>::Broadcast(SHOP_EVENT::PROCESS_PURCHASE, std::string("offer_b"));
    Settle();
    EXPECT_EQ(OnShow<Offers::OfferPopupScript>(), nullptr);
}

TEST_F(ShopPopupsTest, CarouselWrapsBothWaysAndDotsShowTheirPage) {
    // Only B lacks an additional reward, so moving from A to B and on to C hides the second item
    // and then has to bring it back.
    auto* carousel = OpenSubscriptions({Page("A", "sub_a", 0, true), Page("B", "sub_b", 0, false),
                                        Page("C", "sub_c", 0, true)});
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(TextOf(carousel->headerText), "A");
    ASSERT_EQ(carousel->dotBtns.size(), 3u);
    EXPECT_FALSE(carousel->dotBtns[0]->interactable());

    // With three pages, right from index 0 wraps to 2, and left from 2 wraps to 0.
    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::RIGHT);
    EXPECT_EQ(TextOf(carousel->headerText), "C") << "right on the first shows the last";
    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::LEFT);
    EXPECT_EQ(TextOf(carousel->headerText), "A") << "left on the last shows the first";

    // Both taps come with no frame between them. The first starts the change to page 1, so the
    // second meets a change in progress and has no effect, not even later.
    carousel->dotBtns[1]->InvokeAction();
    carousel->dotBtns[2]->InvokeAction();  // during the change: dropped
    Frames(30);
    EXPECT_EQ(TextOf(carousel->headerText), "B");
    EXPECT_FALSE(carousel->dotBtns[1]->interactable());
    EXPECT_TRUE(carousel->dotBtns[0]->interactable());
    EXPECT_FALSE(Shown(carousel->plusGO.Get())) << "a page without an extra reward hides the plus";
    EXPECT_FALSE(Shown(carousel->rightSubscribeItem));
    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::LEFT);
    EXPECT_EQ(TextOf(carousel->headerText), "C");
    EXPECT_TRUE(Shown(carousel->rightSubscribeItem));
}

TEST_F(ShopPopupsTest, SubscribedPageShowsTheCountdownOrTheReceivedText) {
    // The first three pages differ only in their time left and reward flag, which decide between
    // countdown, received text and button. The fourth does not decode and must not take the others
    // with it.
    auto* carousel = OpenSubscriptions({Page("Counting", "", 5000, false), Page("Done", "", 0, false),
                                        Page("Collect", "", 0, false, true), "not json"});
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->subscribes.size(), 3u) << "the page that does not decode is skipped";
    EXPECT_FALSE(Shown(carousel->button));
    EXPECT_TRUE(Shown(carousel->timerText));
    TakeRequests();
    // The 5.1 s step passes the 5000 ms countdown. Its end asks for the content of tab 3 once, so
    // that the server can send the page's new state.
    Frame(5.1);
    Frame(0.016);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6002, "3"}}));

    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::LEFT);
    EXPECT_FALSE(Shown(carousel->timerText));
    EXPECT_TRUE(Shown(carousel->bottomDescText));
    EXPECT_EQ(TextOf(carousel->bottomDescText), "Received");

    // This page has no product id either, but canGetReward brings the button back. Pressing it
    // sends the collect command 6004 without data.
    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::LEFT);
    ASSERT_TRUE(Shown(carousel->button));
    TakeRequests();
    carousel->button->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6004, ""}}));
}

TEST_F(ShopPopupsTest, EmptyCarouselShowsNoPageAndNoDots) {
    auto* carousel = OpenSubscriptions({});
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->currentId, -1);
    EXPECT_TRUE(carousel->dotBtns.empty());
    // With no pages there is no index to wrap to, so a swipe has to leave currentId at -1.
    Swipe(carousel, SwipeListener::SWIPE_DIRECTION::LEFT);
    EXPECT_EQ(carousel->currentId, -1);
}

TEST_F(ShopPopupsTest, BindingOfferWithoutBonusStillBindsItsButtons) {
    // A default view has no bonus amount. The popup must get past that and still bind its buttons,
    // which the sign-in button proves by closing it.
    auto* popup = Show<BindSocialOfferPopupScript>(std::make_shared<BindSocialOfferView>());
    ASSERT_NE(popup, nullptr);
    popup->signInBtn->InvokeAction();
    Settle();
    EXPECT_EQ(OnShow<BindSocialOfferPopupScript>(), nullptr);

    auto view = std::make_shared<BindSocialOfferView>();
    // The bonus is optional and has to be given a value before its fields are set.
    view->bonusAmount = StuffView();
    view->bonusAmount->url = "ab%localbundle%popup%1#shop_gold";
    view->bonusAmount->value = 250;
    popup = Show<BindSocialOfferPopupScript>(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->bonusAmountText), "250");
    popup->closeBtn->InvokeAction();
    Settle();
    EXPECT_EQ(OnShow<BindSocialOfferPopupScript>(), nullptr);
}

}  // namespace
}  // namespace ShopTests
