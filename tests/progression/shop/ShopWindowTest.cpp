// The shop window as the server drives it: the tab strip, the content change with its fade, layout and
// scrolling, the refresh in place, contents that arrive during a change, and the close on a paid offer.
#include "ShopFixture.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "progression/shop/PopupShopScript.hpp"
#include "progression/shop/ShopItemScript.hpp"
#include "progression/shop/ShopEvent.hpp"

#include <gtest/gtest.h>

namespace ShopTests {
namespace {

using Shop::PopupShopScript;
using Shop::SHOP_TAB;

// Drives the window through the two messages the server sends: GET_SHOP opens it with its tabs,
// GET_SHOP_CONTENT fills one tab. The tests then step frames and look at the window's own objects.
class ShopWindowTest : public ShopFixture {
protected:
    // Writes the tab list by hand, with a comma before each entry but the first and the tabs as
    // their numbers. A call while the window is already open sends it the new start tab.
    PopupShopScript* Open(SHOP_TAB start, const std::vector<SHOP_TAB>& available) {
        std::string tabs;
        for (SHOP_TAB tab : available) {
            tabs += (tabs.empty() ? "" : ",") + std::string("{\"shopTabType\":") +
                    std::to_string(static_cast<int>(tab)) + ",\"tabName\":\"x\"}";
        }
        Receive(SHOP_COMMAND::GET_SHOP, "{\"availableTabs\":[" + tabs + "],\"startTab\":" +
                                            std::to_string(static_cast<int>(start)) + "}");
        return OnShow<PopupShopScript>();
    }
    // Lists all five tabs, so a test can send content for whichever one it needs. The start tab is
    // GOLD.
    PopupShopScript* OpenAll() {
        return Open(SHOP_TAB::GOLD, {SHOP_TAB::SPECIAL_OFFER, SHOP_TAB::GOLD, SHOP_TAB::RESOURCES,
                                      SHOP_TAB::SUBSCRIBE, SHOP_TAB::ITEMS});
    }
    // The cards are numbered from 0 to n - 1, which lets a test tell from a card's text which one
    // it is.
    static std::vector<Shop::ShopStuffView> Cards(int n) {
        std::vector<Shop::ShopStuffView> cards;
        for (int i = 0; i < n; ++i) {
            cards.push_back(Card(i));
        }
        return cards;
    }
    // The content arrives and its change runs to the end.
    void Show(SHOP_TAB tab, const std::vector<Shop::ShopStuffView>& cards) {
        // Forty frames cover fade-out, rebuild and fade-in. Tests that need to watch the change
        // itself call Receive and step the frames themselves.
        Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(tab, cards));
        Frames(40);
    }
};

TEST_F(ShopWindowTest, OpensOnTheStartTabAskingForItsContentAndShowsOnlyTheListedTabs) {
    // The start tab, RESOURCES, is deliberately missing from the available list. Its content is
    // still requested and it becomes the active tab, 2, while its button stays hidden like those
    // of the other unlisted tabs.
    PopupShopScript* shop = Open(SHOP_TAB::RESOURCES, {SHOP_TAB::GOLD, SHOP_TAB::ITEMS});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6002, "2"}}));
    PopupTabGroupScript* tabs = shop->tabGroupScript.Get();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetActiveId(), 2);
    for (const auto& [id, expected] : std::vector<std::pair<int, bool>>{
             {0, false}, {1, true}, {2, false}, {3, false}, {4, true}}) {
        EXPECT_EQ(Shown(tabs->buttons.at(id)->gameObject()), expected) << "tab " << id;
    }
    // the server opens the same window again on another tab: it asks at once, with no second binding
    Open(SHOP_TAB::ITEMS, {SHOP_TAB::ITEMS});
    // The comparison is exact, so handlers bound a second time would show here as a second
    // request.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{6, 6002, "4"}}));
}

// One tab with a number of cards and what the window must make of them. Scrolling depends on the
// count, the layout on the tab.
struct LayoutCase {
    SHOP_TAB tab;
    int cards;
    bool scrolls;
    const char* layout;  // "row", "grid" or "none"
};

// Reuses the window helpers for a parameterised test. The plain tests stay with the base fixture
// and do not run again for each case.
class ShopLayout : public ShopWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ShopLayout, EachTabGetsItsLayoutAndScrollsOnlyPastItsCapacity) {
    const LayoutCase& c = GetParam();
    PopupShopScript* shop = OpenAll();
    ASSERT_NE(shop, nullptr);
    std::vector<Shop::ShopStuffView> cards;
    for (int i = 0; i < c.cards; ++i) {
        // The special offer tab takes cards that hold offers, so each of its cards is built around
        // one offer with its own id.
        cards.push_back(c.tab == SHOP_TAB::SPECIAL_OFFER ? OffersCard({Offer("o" + std::to_string(i))}) : Card(i));
    }
    Show(c.tab, cards);
    engine::SceneObject* container = shop->container.Get();
    // The subscription tab puts a single child in the container even when it gets no cards. The
    // other tabs get one child per card.
    EXPECT_EQ(container->childCount(), c.tab == SHOP_TAB::SUBSCRIBE ? 1u : static_cast<size_t>(c.cards));
    EXPECT_EQ(shop->scroll->enabled(), c.scrolls);
    // The layout component is looked up after the change, so one left over from an earlier tab
    // would be found here as well.
    const bool row = container->GetComponent<engine::ui::HorizontalLayoutGroup>() != nullptr;
    auto* grid = container->GetComponent<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(row ? "row" : grid ? "grid" : "none", std::string(c.layout));
    if (grid != nullptr) {
        // The grid packs cards in twos: ten make five pairs, and the eleventh begins a sixth,
        // which is where scrolling starts.
        EXPECT_EQ(grid->constraintCount(), 2);
        EXPECT_EQ(grid->cellSize().x, 376);
        EXPECT_EQ(grid->cellSize().y, 460);
    }
    EXPECT_EQ(shop->currentTab, c.tab);
    EXPECT_FLOAT_EQ(shop->canvasGroup->alpha(), 1.0F);
}

// The cases sit on either side of each limit: 10 and 11 cards for resources, 3 and 4 for gold, 1
// and 2 for special offers. Changing a capacity means moving both cases of its pair.
INSTANTIATE_TEST_SUITE_P(Tabs, ShopLayout,
                         ::testing::Values(LayoutCase{SHOP_TAB::RESOURCES, 10, false, "grid"},
                                           LayoutCase{SHOP_TAB::RESOURCES, 11, true, "grid"},
                                           LayoutCase{SHOP_TAB::ITEMS, 11, true, "grid"},
                                           LayoutCase{SHOP_TAB::GOLD, 3, false, "row"},
                                           LayoutCase{SHOP_TAB::GOLD, 4, true, "row"},
                                           LayoutCase{SHOP_TAB::SPECIAL_OFFER, 1, false, "row"},
                                           LayoutCase{SHOP_TAB::SPECIAL_OFFER, 2, true, "row"},
                                           LayoutCase{SHOP_TAB::SUBSCRIBE, 0, false, "none"}));

TEST_F(ShopWindowTest, RefreshWithTheSameCardCountRebuildsInPlaceAndADifferentCountFades) {
    PopupShopScript* shop = OpenAll();
    // Twelve cards are past the limit of ten, so the tab scrolls and has a position to keep.
    Show(SHOP_TAB::RESOURCES, Cards(12));
    shop->scroll->SetNormalizedPosition({0.5F, 0});
    const float position = shop->scroll->horizontalNormalizedPosition();
    // The position has to be clearly away from the start, or the later check that it is kept would
    // also pass after a reset to 0.
    ASSERT_GT(position, 0.1F);
    engine::SceneObject* first = shop->container->GetChild(0);

    // The same tab with the same count is rebuilt in place. The frames are stepped one by one,
    // because even a short dip in alpha would count as a fade.
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(SHOP_TAB::RESOURCES, Cards(12)));
    for (int i = 0; i < 20; ++i) {
        EXPECT_FLOAT_EQ(shop->canvasGroup->alpha(), 1.0F) << "frame " << i;
        Frame(0.016);
    }
    EXPECT_EQ(shop->container->childCount(), 12u);
    EXPECT_NE(shop->container->GetChild(0), first) << "the cards are new";
    EXPECT_FLOAT_EQ(shop->scroll->horizontalNormalizedPosition(), position);

    // One card fewer changes the content's extent, so this goes through the full change: alpha
    // falls and returns, and the scroll position starts again from 0.
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(SHOP_TAB::RESOURCES, Cards(11)));
    float lowest = 1;
    for (int i = 0; i < 40; ++i) {
        // Keeps the lowest alpha seen, since by the end of the loop the fade is over and the final
        // value would no longer show it.
        lowest = std::min(lowest, shop->canvasGroup->alpha());
        Frame(0.016);
    }
    EXPECT_LT(lowest, 0.5F);
    EXPECT_EQ(shop->container->childCount(), 11u);
    EXPECT_FLOAT_EQ(shop->scroll->horizontalNormalizedPosition(), 0.0F);
}

TEST_F(ShopWindowTest, OfContentsArrivingDuringAChangeOnlyTheLastIsShown) {
    PopupShopScript* shop = OpenAll();
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(SHOP_TAB::GOLD, Cards(2)));
    // The first content must still be changing here; otherwise the next two would not arrive
    // during a change and the test would prove nothing.
    ASSERT_TRUE(shop->changing);
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(SHOP_TAB::RESOURCES, Cards(3)));
    // Replaces the waiting RESOURCES content. One content waits at a time, so after GOLD the
    // window goes straight to ITEMS.
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, Content(SHOP_TAB::ITEMS, Cards(5)));
    SHOP_TAB seen = SHOP_TAB::UNKNOWN;
    bool resourcesShown = false;
    // Samples the tab after each frame, so that a brief appearance of RESOURCES is noticed. The
    // limit of 120 frames, just under two seconds, keeps a change that never ends from hanging the
    // test.
    for (int i = 0; i < 120 && shop->changing; ++i) {
        Frame(0.016);
        if (shop->currentTab != seen) {
            seen = shop->currentTab;
            resourcesShown = resourcesShown || seen == SHOP_TAB::RESOURCES;
        }
    }
    EXPECT_FALSE(shop->changing);
    EXPECT_FALSE(resourcesShown) << "the replaced content was never shown";
    EXPECT_EQ(shop->currentTab, SHOP_TAB::ITEMS);
    EXPECT_EQ(shop->container->childCount(), 5u);
}

TEST_F(ShopWindowTest, PaidOfferShownEarlierClosesTheWindowAPaidGoldPackDoesNot) {
    PopupShopScript* shop = OpenAll();
    Show(SHOP_TAB::SPECIAL_OFFER, {OffersCard({Offer("offer_a"), Offer("offer_b")})});
    // The ids come from the offers inside the card. They have to outlive the switch to GOLD below,
    // because a payment may be reported after the player has moved to another tab.
    EXPECT_EQ(shop->expectedProdIds, (std::vector<std::string>{"offer_a", "offer_b"}));
    Show(SHOP_TAB::GOLD, Cards(2));

    Messenger<std::string>::Broadcast(SHOP_EVENT::PROCESS_PURCHASE, std::string("gold_100"));
    Settle();
    EXPECT_EQ(OnShow<PopupShopScript>(), shop);
    Messenger<std::string>::Broadcast(SHOP_EVENT::PROCESS_PURCHASE, std::string("offer_b"));
    Settle();
    EXPECT_EQ(OnShow<PopupShopScript>(), nullptr);
}

TEST_F(ShopWindowTest, OnlyTheCardsInViewAreBuiltTheOthersWhenScrolledTo) {
    PopupShopScript* shop = OpenAll();
    Show(SHOP_TAB::RESOURCES, Cards(40));
    // Collects the numbers of the cards that exist, in slot order. A slot whose card is not built
    // yet has no item script and is passed over; substr(5) cuts the five characters before the
    // number in the card's text.
    const auto built = [&] {
        std::vector<int> ids;
        for (engine::SceneObject* slot : shop->container->children()) {
            if (auto* card = slot->GetComponentInChildren<Shop::ShopResourcesItemScript>()) {
                ids.push_back(std::stoi(card->descValueText->Text().substr(5)));
            }
        }
        return ids;
    };
    // Each of the 40 cards has its slot from the start, so the scroll range is right before the
    // cards themselves are built.
    EXPECT_EQ(shop->container->childCount(), 40u);
    const auto first = built();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 20u);
    EXPECT_EQ(first.front(), 0);
    // Jumps to the far end without passing the middle. The list read afterwards has to grow and
    // end with card 39, but it need not hold all 40.
    shop->scroll->SetNormalizedPosition({1, 0});
    Frames(2);
    const auto all = built();
    EXPECT_GT(all.size(), first.size());
    EXPECT_EQ(all.back(), 39) << "the last card is built once in view, with its own content";
}

TEST_F(ShopWindowTest, ContentThatDoesNotDecodeLeavesAnEmptyTabAndTheWindowGoesOn) {
    PopupShopScript* shop = OpenAll();
    // Both entries fail to decode, one as broken text and one as an empty string. The tab still
    // becomes current, and the next content has to be shown normally, so the change must not get
    // stuck.
    Receive(SHOP_COMMAND::GET_SHOP_CONTENT, R"({"shopTab":1,"tabContent":["not json",""]})");
    Frames(40);
    EXPECT_EQ(shop->currentTab, SHOP_TAB::GOLD);
    Show(SHOP_TAB::GOLD, Cards(1));
    EXPECT_EQ(shop->container->childCount(), 1u);
}

}  // namespace
}  // namespace ShopTests
