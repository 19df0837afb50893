// The scouting popup on its real template: the background by case, the price against the owned wood and
// ore, the missing building, the cooldown with its progress, and which of the two buttons scouts.
#include "framework/widgets/RequieredBuildingItemScript.hpp"
#include "tests/world/actions/MapActionsFixture.hpp"
#include "world/actions/ActionsUi.hpp"
#include "framework/widgets/Ui.hpp"
#include "world/actions/ScoutFeatureInfoScript.hpp"

namespace MapActionsTests {
namespace {

constexpr int SCOUT_INFO = static_cast<int>(SCOUT_COMMAND::GET_SCOUT_FEATURE_INFO);
// One entry of the price array, with no comma at its end, so a test joins several with "," itself.
// The value is the amount asked: 100 here becomes the number after the slash in "150/100".
const char* WOOD = R"({"stuffType":0,"subType":"WOOD","value":100,"url":"wood"})";
const char* ORE = R"({"stuffType":0,"subType":"ORE","value":50,"url":"ore"})";
// Begins with a comma because ScoutView pastes it straight behind successPercents, still inside
// the outer object. Pasted without that comma it would break the JSON.
const char* BUILDING = R"(,"requieredBuilding":{"buildId":9,"cell":4,"url":"tower","level":2,"name":"Tower"})";

// Puts the server's answer together as text. The price must be the inside of a JSON array, and
// extra must be empty or begin with a comma. A remainTime of -1 means that no cooldown runs.
// fullTime stays at 120000, so 30000 remaining is a cooldown three quarters done.
std::string ScoutView(int type, std::int64_t remainTime, const std::string& price, const std::string& extra = "") {
    return R"({"objectView":{"id":42,"type":)" + std::to_string(type) +
           R"(,"name":"Target","url":"target"},"scoutPrice":{"stuffs":[)" + price +
           R"(]},"fullTime":120000,"remainTime":)" + std::to_string(remainTime) + R"(,"successPercents":62.5)" +
           extra + "}";
}

class ScoutPopupTest : public MapActionsFixture {
protected:
    // Requests sent while opening are thrown away here, so a later TakeRequests lists just what
    // the test itself set off.
    ScoutFeatureInfoScript* OpenScout(const std::string& view) {
        auto* popup = Open<ScoutFeatureInfoScript>(scout, SCOUT_INFO, view);
        TakeRequests();
        return popup;
    }
};

// Each row is one kind of target without a cooldown. A missing building takes the place of the
// price, and the success chance is hidden with it.
TEST_F(ScoutPopupTest, BackgroundAndBlocksFollowTheKindAndTheMissingBuilding) {
    struct Case {
        int type;
        const char* extra;
        float height, y;
        bool owner, building, success;
        const char* ownerName;
    };
    // The first two rows differ only in userView: without one the owner reads "No", with one it
    // reads the user's name. In the last two rows a null name skips that check, since their owner
    // block is hidden.
    const Case cases[] = {
        {2, "", 680, 17.5F, true, false, true, "No"},
        {2, R"(,"userView":{"userId":5,"userName":"Farmer"})", 680, 17.5F, true, false, true, "Farmer"},
        {1, BUILDING, 646, 47.69F, false, true, false, nullptr},
        {3, "", 576, 64.69F, false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        // More than the 100 wood and 50 ore asked, so a shortage cannot affect the blocks being
        // checked.
        owned = {{"RESOURCES_WOOD", 500}, {"RESOURCES_ORE", 500}};
        auto* popup = OpenScout(ScoutView(c.type, -1, std::string(WOOD) + "," + ORE, c.extra));
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->backgroundRT->sizeDelta().y, c.height) << c.type << c.extra;
        EXPECT_FLOAT_EQ(popup->backgroundRT->anchoredPosition().y, c.y) << c.type << c.extra;
        EXPECT_EQ(Shown(popup->ownerGroupGO.Get()), c.owner) << c.type;
        EXPECT_EQ(Shown(popup->buildingGroupGO.Get()), c.building) << c.type;
        EXPECT_EQ(Shown(popup->priceGroupGO.Get()), !c.building) << c.type;
        EXPECT_FALSE(Shown(popup->timerGroupGO.Get())) << c.type;
        EXPECT_EQ(Shown(popup->successPercentsText), c.success) << c.type;
        if (c.ownerName != nullptr) {
            EXPECT_EQ(TextOf(popup->ownerNameText), c.ownerName);
        }
        // The popup is closed and given time to go before the next row opens its own.
        popup->ClosePopup();
        Settle();
    }
}

TEST_F(ScoutPopupTest, MissingBuildingGreysTheGreenButtonAndShowsTheBuilding) {
    auto* popup = OpenScout(ScoutView(1, -1, std::string(WOOD) + "," + ORE, BUILDING));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->greenBtn));
    EXPECT_FALSE(Shown(popup->yellowBtn));
    EXPECT_FALSE(popup->greenBtn->interactable());
    EXPECT_EQ(popup->greenBtnText->color(), ActionsUi::HexColor("#C8C8C8FF"));
    EXPECT_EQ(popup->requierementsRT->sizeDelta(), (engine::Vec2{630, 226}));
    EXPECT_NE(popup->requieredBuildingScript->textComponent->text().find("Tower"), std::string::npos);
    // The action is invoked directly instead of through Click. Even then no request may be sent
    // while the building is missing.
    popup->greenBtn->InvokeAction();
    EXPECT_TRUE(TakeRequests().empty());
}

// Owning exactly the price is enough: 50 ore against 50 still gives the green button, next to a
// surplus of 150 wood against 100.
TEST_F(ScoutPopupTest, EnoughResourcesScoutForThePriceAndCloseEverything) {
    owned = {{"RESOURCES_WOOD", 150}, {"RESOURCES_ORE", 50}};
    auto* popup = OpenScout(ScoutView(1, -1, std::string(WOOD) + "," + ORE));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->woodStuffText), "<color=#308A00FF>150/100</color>");
    EXPECT_EQ(TextOf(popup->successPercentsText), "Success: <color=#308a00>62.5%</color>");
    EXPECT_EQ(TextOf(popup->priceGroupInfoText), "Price");
    ASSERT_TRUE(Shown(popup->greenBtn));
    EXPECT_TRUE(popup->greenBtn->interactable());
    Click(popup->greenBtn);
    Settle();
    // Exactly one request may go out, carrying the id from objectView as text.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{8, 8001, "42"}}));
    EXPECT_FALSE(PopupShown());
}

// One ore too few, 49 against 50, is enough to swap the green button for the yellow one, although
// there is wood to spare.
TEST_F(ScoutPopupTest, ShortResourcesOfferAYellowButtonThatDoesNothing) {
    owned = {{"RESOURCES_WOOD", 150}, {"RESOURCES_ORE", 49}};
    auto* popup = OpenScout(ScoutView(1, -1, std::string(WOOD) + "," + ORE));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->oreStuffText), "<color=#D82E00FF>49/50</color>");
    ASSERT_TRUE(Shown(popup->yellowBtn));
    EXPECT_FALSE(Shown(popup->greenBtn));
    EXPECT_EQ(TextOf(popup->yellowBtnDescText), "Not enough resources");
    EXPECT_FALSE(Shown(popup->yellowBtnGoldIcon.Get()));
    // A click must neither send a request nor close the popup, unlike the green button's click.
    Click(popup->yellowBtn);
    Settle();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(PopupShown());
}

// The bar shows the part of the cooldown already over: 1 - 30000/120000 = 0.75. After 15 seconds
// 15000 are left, which gives 0.875, and after 30 seconds the bar is full.
TEST_F(ScoutPopupTest, RunningCooldownFillsItsBarAndOffersScoutingAtOnce) {
    auto* popup = OpenScout(ScoutView(1, 30'000, R"({"stuffType":1,"value":15,"url":"gold"})"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->timerGroupGO.Get()));
    EXPECT_FALSE(Shown(popup->priceGroupGO.Get()));
    EXPECT_EQ(TextOf(popup->priceGroupInfoText), "Available in");
    EXPECT_NEAR(popup->progress->normalizedValue(), 0.75F, 0.01F);
    ASSERT_TRUE(Shown(popup->yellowBtn));
    EXPECT_EQ(TextOf(popup->yellowBtnDescText), "Scout now");
    EXPECT_EQ(TextOf(popup->yellowBtnPriceText), "15");
    clock->Advance(15);
    // The clock is moved first and a frame run after it, so the popup updates with the later time.
    Frame(0.016);
    EXPECT_NEAR(popup->progress->normalizedValue(), 0.875F, 0.01F);
    clock->Advance(15);
    Frame(0.016);
    // The requests are not read in between, so this also proves that nothing was sent halfway. The
    // end of the cooldown sends 8000 by itself, not the 8001 that scouts.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{8, 8000, "42"}}));
    EXPECT_NEAR(popup->progress->normalizedValue(), 1.0F, 0.01F);
}

// With a fullTime of 0 the share done cannot be had by division, so the bar must be exactly full
// even though remainTime says 5000. The only price entry is neither wood nor ore, so the wood text
// stays empty.
TEST_F(ScoutPopupTest, CooldownOfNoLengthCountsAsDoneAndOtherStuffLeavesThePriceTexts) {
    auto* popup = OpenScout(R"({"objectView":{"id":42,"type":1},"scoutPrice":{"stuffs":[{"stuffType":1,"value":15}]},)"
                            R"("fullTime":0,"remainTime":5000})");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->progress->normalizedValue(), 1.0F);
    EXPECT_EQ(TextOf(popup->woodStuffText), "");
}

}  // namespace
}  // namespace MapActionsTests
