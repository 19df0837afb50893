/*
 * Checks the building commands in both directions. Request calls must produce exact JSON
 * envelopes, which the fixture collects in a list of sent texts. Payloads passed to Receive are
 * decoded into views and broadcast under their command, where a listener set up beforehand gathers
 * them; the info and upgrade views are picked up from the popup queue instead. Much of the
 * checking concerns the edges of decoding: absent and null fields, unknown enum numbers, values
 * beyond 32 bits or beyond the precision of a double, and payloads that do not fit.
 */
#include "base/base/BuildingBuffer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/base/BaseView.hpp"
#include "base/base/BuildAnimationView.hpp"
#include "base/base/BuildersBusyView.hpp"
#include "base/base/BuildingInfoPopupView.hpp"
#include "base/base/BuildingUpgradePopupView.hpp"
#include "base/base/CollectResourcesResultView.hpp"
#include "base/base/MiningAnimationView.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "tests/base/buildings/FamilyTestSupport.hpp"

namespace FamilyTests {
namespace {

using BuildingTest = FamilyTest<BuildingBuffer>;

// The envelope is the whole expected text, so key order and the lack of spaces are part of the
// check.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    const char* envelope;
};

TEST_F(BuildingTest, RequestEnvelopesAreExact) {
    // The data field is always a string. No argument gives an empty one, a single number is
    // written as it is, and several arguments become a JSON array inside the string, with booleans
    // as bare true or false. The negative id and the largest 32-bit int show that numbers pass
    // through unchanged.
    const RequestCase cases[] = {
        {"GetUserBase", [] { BuildingBuffer::GetUserBase(); },
         R"({"commandFamily":2,"command":2000,"data":""})"},
        {"GetBuildingInfo", [] { BuildingBuffer::GetBuildingInfo(12); },
         R"({"commandFamily":2,"command":2001,"data":"12"})"},
        {"GetBuildingUpgradeInfo", [] { BuildingBuffer::GetBuildingUpgradeInfo(-3); },
         R"({"commandFamily":2,"command":2002,"data":"-3"})"},
        {"BuildInstant", [] { BuildingBuffer::Build(12, 7, true, 3); },
         R"({"commandFamily":2,"command":2003,"data":"[12,7,true,3]"})"},
        {"Build", [] { BuildingBuffer::Build(1, 2, false, 0); },
         R"({"commandFamily":2,"command":2003,"data":"[1,2,false,0]"})"},
        {"UpdateBuildingInfo", [] { BuildingBuffer::UpdateBuildingInfo(4); },
         R"({"commandFamily":2,"command":2004,"data":"4"})"},
        {"CollectResources", [] { BuildingBuffer::CollectResources(8); },
         R"({"commandFamily":2,"command":2005,"data":"8"})"},
        {"IsBuildersAvailable", [] { BuildingBuffer::IsBuildersAvailable(5, 17); },
         R"({"commandFamily":2,"command":2006,"data":"[5,17]"})"},
        {"OnCellClicked", [] { BuildingBuffer::OnCellClicked(2147483647); },
         R"({"commandFamily":2,"command":2007,"data":"2147483647"})"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the count of one below speaks for this call alone.
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], c.envelope) << c.name;
    }
}

TEST_F(BuildingTest, BaseDecodesEveryCellWithItsStateAndButtons) {
    // The listener must be in place before the payload arrives, because a broadcast reaches only
    // those already listening.
    auto bases = Listen<std::shared_ptr<BaseView>>(BUILDING_COMMAND::BASE);
    Receive(
        BUILDING_COMMAND::BASE,
        R"({"cellViews":[)"
        R"({"cellId":1,"buildId":3,"level":2,"description":"\u0428\u0430\u0445\u0442\u0430","name":"Mine",)"
        R"("state":{"currentState":4,"cellId":1,"stateJson":"{\"type\":1,\"canCollect\":true,\"full\":false}",)"
        R"("timeLeft":0,"fullTime":0},"url":"ab%base%cells%3#mine_2",)"
        R"("buildingActions":[{"description":"i","action":1},{"description":"u","action":2},)"
        R"({"description":"?","action":99}]},)"
        R"({"cellId":2,"buildId":0,"level":0,"state":{"currentState":77,"cellId":2,"stateJson":""},"url":""},)"
        R"({"cellId":3,"state":null,"buildingActions":null,"futureField":[1,2]},)"
        R"({"cellId":4,"state":{"currentState":3,"cellId":4,"stateJson":"null","timeLeft":9007199254740993,)"
        R"("fullTime":9007199254740995}}]})");

    ASSERT_EQ(bases->size(), 1u);
    const auto& base = bases->front();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->cellViews.size(), 4u);

    const BuildingCellView& mine = base->cellViews[0];
    EXPECT_EQ(mine.description, "Шахта");
    EXPECT_EQ(mine.url, "ab%base%cells%3#mine_2");
    ASSERT_TRUE(mine.state.has_value());
    EXPECT_EQ(mine.state->currentState, CELL_STATE::MINING);
    // The second decoding step: the cell carries the state's record as plain text, and the reader
    // picks the type to decode it into, here the mining record.
    const auto mining = JsonHelper::ToObject<Base::MiningAnimationView>(mine.state->stateJson);
    ASSERT_NE(mining, nullptr);
    EXPECT_EQ(mining->type, Base::MINING_TYPE::WOOD);
    EXPECT_TRUE(mining->canCollect);
    ASSERT_EQ(mine.buildingActions.size(), 3u);
    EXPECT_EQ(mine.buildingActions[1].action, BUILDING_ACTIONS::UPGRADE);
    // an action this client does not know keeps its number; the menu hides it
    EXPECT_EQ(static_cast<int>(mine.buildingActions[2].action), 99);

    const BuildingCellView& unknown = base->cellViews[1];
    ASSERT_TRUE(unknown.state.has_value());
    // The number of an unknown state is kept, and one odd cell does not stop the rest of the base
    // from being decoded.
    EXPECT_EQ(static_cast<int>(unknown.state->currentState), 77);
    EXPECT_TRUE(unknown.buildingActions.empty());

    const BuildingCellView& bare = base->cellViews[2];
    // A null state leaves the optional empty, which differs from a state with default values. Null
    // and absent lists both come out empty, and an absent name is an empty string.
    EXPECT_FALSE(bare.state.has_value());
    EXPECT_TRUE(bare.buildingActions.empty());
    EXPECT_TRUE(bare.name.empty());

    const BuildingCellView& building = base->cellViews[3];
    ASSERT_TRUE(building.state.has_value());
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Decoding by way
    // of a double would turn it into 9007199254740992.
    EXPECT_EQ(building.state->timeLeft, 9007199254740993);
    EXPECT_EQ(building.state->fullTime, 9007199254740995);
}

TEST_F(BuildingTest, BaseWithoutCellsIsEmptyAndWithoutPayloadIsNone) {
    auto bases = Listen<std::shared_ptr<BaseView>>(BUILDING_COMMAND::BASE);
    Receive(BUILDING_COMMAND::BASE, "{}");
    Receive(BUILDING_COMMAND::BASE, R"({"cellViews":[]})");
    Receive(BUILDING_COMMAND::BASE, R"({"cellViews":null})");
    Receive(BUILDING_COMMAND::BASE, "");
    Receive(BUILDING_COMMAND::BASE, "null");

    // Each payload is broadcast, including the last two, so listeners have to be ready for a null
    // view. An object without cells, or with null for them, is a base with nothing in it; an empty
    // payload or the word null is no base at all.
    ASSERT_EQ(bases->size(), 5u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE((*bases)[i], nullptr) << i;
        EXPECT_TRUE((*bases)[i]->cellViews.empty()) << i;
    }
    EXPECT_EQ((*bases)[3], nullptr);
    EXPECT_EQ((*bases)[4], nullptr);
}

struct StateJsonCase {
    const char* stateJson;
    bool hasRecord;
};

TEST(BuildingState, NestedRecordIsNoneWhenEmptyOrNull) {
    // Text made only of spaces counts as empty and does not raise a parse error.
    const StateJsonCase cases[] = {
        {"", false},
        {"null", false},
        {"  ", false},
        {R"({"buildingId":7,"nextUrl":"ab%base%cells%3#farm_3","isWallAnimation":true})", true},
    };
    for (const auto& c : cases) {
        BuildingStateView state;
        state.currentState = CELL_STATE::UPGRADE;
        state.stateJson = c.stateJson;
        const auto animation = JsonHelper::ToObject<BuildAnimationView>(state.stateJson);
        EXPECT_EQ(animation != nullptr, c.hasRecord) << c.stateJson;
        // The fields are read only when a record came out; whether one should have is settled by
        // the check above.
        if (animation) {
            EXPECT_EQ(animation->buildingId, 7);
            EXPECT_EQ(animation->nextUrl, "ab%base%cells%3#farm_3");
            EXPECT_TRUE(animation->isWallAnimation);
        }
    }
}

// A null payload is still published under the command, as a null pointer, so two broadcasts are
// expected.
TEST_F(BuildingTest, UpdatedCellIsPublishedUnderItsCommand) {
    auto cells = Listen<std::shared_ptr<BuildingCellView>>(BUILDING_COMMAND::UPDATE_BUILDING_INFO);
    Receive(BUILDING_COMMAND::UPDATE_BUILDING_INFO, R"({"cellId":12,"buildId":7,"level":3,"url":"x"})");
    Receive(BUILDING_COMMAND::UPDATE_BUILDING_INFO, "null");
    ASSERT_EQ(cells->size(), 2u);
    ASSERT_NE(cells->front(), nullptr);
    EXPECT_EQ(cells->front()->cellId, 12);
    EXPECT_FALSE(cells->front()->state.has_value());
    EXPECT_EQ(cells->back(), nullptr);
}

TEST_F(BuildingTest, InfoPopupGoesOnlyToTheQueueWithItsPresets) {
    // Listens on the command's own key only to prove that nothing arrives there. A view published
    // both ways would be handled twice.
    auto ownKey = Listen<std::shared_ptr<BuildingInfoPopupView>>(BUILDING_COMMAND::BUILDING_INFO);
    Receive(BUILDING_COMMAND::BUILDING_INFO,
            R"({"type":5,"buildId":3,"cellId":1,"header":"Mine","description":"d","url":"",)"
            R"("level":2,"infoData":[{"description":"Output","currentAmount":"120","deltaAmount":"+20"},)"
            R"({"description":"Storage","currentAmount":"1 000"}]})");

    EXPECT_TRUE(ownKey->empty());
    const auto view = QueuedPopup<BuildingInfoPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type, POPUP_TYPE::BUILDING);
    // Neither the priority nor the prefab path is in the payload: both are defaults of the view
    // that decoding leaves alone when the server does not name them.
    EXPECT_EQ(view->priority, 1);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#BuildingInfo");
    EXPECT_EQ(view->cellId, 1);
    ASSERT_EQ(view->infoData.size(), 2u);
    // Amounts are kept as text, so the plus sign survives and an absent change is an empty string
    // rather than a zero.
    EXPECT_EQ(view->infoData[0].deltaAmount, "+20");
    EXPECT_EQ(view->infoData[1].deltaAmount, "");
}

TEST_F(BuildingTest, UpgradePopupKeepsServerOverridesAndNestedPrices) {
    // The payload names a priority but no prefab path, so one of the view's defaults is replaced
    // and the other kept. The key requieredBuildings is spelled the same way in the payload and in
    // the field; changing it on one side only would lose the list.
    Receive(
        BUILDING_COMMAND::BUILDING_UPGRADE_INFO,
        R"({"type":6,"priority":3,"buildingInfoView":{"buildId":3,"cellId":1,"header":"Mine","level":2,)"
        R"("infoData":[]},"upgradeRequirements":{"stuff":{"stuffs":[)"
        R"({"stuffType":0,"subType":"WOOD","value":1500,"max":-1},)"
        R"({"stuffType":0,"subType":"ORE","value":9007199254740993,"max":-1}]},)"
        R"("requieredBuildings":[{"buildId":1,"cell":0,"url":"u","level":5,"name":"Town hall","action":"GO"}],)"
        R"("time":86400000},"stateView":{"currentState":1,"cellId":1,"stateJson":""}})");

    const auto view = QueuedPopup<BuildingUpgradePopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->priority, 3);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#BuildingUpgrade");
    EXPECT_EQ(view->buildingInfoView.header, "Mine");
    const UpgradeRequirementView& needs = view->upgradeRequirements;
    ASSERT_EQ(needs.stuff.stuffs.size(), 2u);
    EXPECT_EQ(needs.stuff.stuffs[1].value, 9007199254740993);
    ASSERT_EQ(needs.requieredBuildings.size(), 1u);
    EXPECT_EQ(needs.requieredBuildings[0].level, 5);
    EXPECT_EQ(needs.requieredBuildings[0].action, "GO");
    EXPECT_EQ(needs.time, 86400000);
    // The price is optional, and its absence means that no instant build is offered, which a price
    // of zero would not express.
    EXPECT_FALSE(needs.instantPrice.has_value());
    EXPECT_EQ(view->stateView.currentState, CELL_STATE::EMPTY);
}

TEST_F(BuildingTest, UpgradePopupOfferingInstantBuildCarriesThePrice) {
    // Only the price is sent. All other parts of the view must come out as defaults, among them
    // the empty list of required buildings.
    Receive(BUILDING_COMMAND::BUILDING_UPGRADE_INFO,
            R"({"upgradeRequirements":{"instantPrice":{"stuffType":1,"value":250,"max":40,"url":"g"}}})");
    const auto view = QueuedPopup<BuildingUpgradePopupView>();
    ASSERT_NE(view, nullptr);
    // no type from the server: the kind every untyped view counts as
    EXPECT_EQ(view->type, POPUP_TYPE::WAIT_CONNECTION);
    ASSERT_TRUE(view->upgradeRequirements.instantPrice.has_value());
    EXPECT_EQ(view->upgradeRequirements.instantPrice->stuffType, STUFF_TYPE::GOLD);
    EXPECT_EQ(view->upgradeRequirements.instantPrice->max, 40);
    EXPECT_TRUE(view->upgradeRequirements.requieredBuildings.empty());
}

TEST_F(BuildingTest, CollectResultKeepsUnknownResourceKindsAndExactAmounts) {
    auto results =
        Listen<std::shared_ptr<UI::CollectResourcesResultView>>(BUILDING_COMMAND::COLLECT_RESOURCES);
    Receive(BUILDING_COMMAND::COLLECT_RESOURCES,
            R"({"result":true,"resType":1,"amount":4294967296,"cellId":6,"iconUrl":"ab%ui%icons%1#wood"})");
    Receive(BUILDING_COMMAND::COLLECT_RESOURCES, R"({"result":false,"resType":42,"cellId":6})");
    ASSERT_EQ(results->size(), 2u);
    EXPECT_TRUE((*results)[0]->result);
    EXPECT_EQ((*results)[0]->resType, RES_TYPE::WOOD);
    // The amount is 2^32, which would become 0 if it were cut to 32 bits on the way.
    EXPECT_EQ((*results)[0]->amount, 4294967296);
    EXPECT_FALSE((*results)[1]->result);
    // The unknown kind keeps its number and does not fall back to a known resource. The amount
    // missing from this answer reads as 0.
    EXPECT_EQ(static_cast<int>((*results)[1]->resType), 42);
    EXPECT_EQ((*results)[1]->amount, 0);
}

// The view describes the building that keeps the builders occupied, with the cell to find it by
// and the cost as a nested price record.
TEST_F(BuildingTest, BuildersBusyNamesTheBlockingBuildingAndItsPrice) {
    auto busy = Listen<std::shared_ptr<BuildersBusyView>>(BUILDING_COMMAND::BUILDERS_BUSY);
    Receive(
        BUILDING_COMMAND::BUILDERS_BUSY,
        R"({"buildId":4,"cellId":9,"level":2,"descr":"Barracks","cost":{"stuffType":1,"value":30,"max":12}})");
    ASSERT_EQ(busy->size(), 1u);
    EXPECT_EQ(busy->front()->cellId, 9);
    EXPECT_EQ(busy->front()->descr, "Barracks");
    EXPECT_EQ(busy->front()->cost.stuffType, STUFF_TYPE::GOLD);
    EXPECT_EQ(busy->front()->cost.value, 30);
}

TEST_F(BuildingTest, ClientOnlyCommandsFromTheServerAreRefused) {
    // These two commands have no decoding of their own for a server message, so receiving one ends
    // in the exception for a broadcast without a listener.
    for (const auto command : {BUILDING_COMMAND::BUILD, BUILDING_COMMAND::BUILDING_TAP}) {
        const std::string id = std::to_string(static_cast<int>(command));
        try {
            Receive(command, "");
            // Reached only when no exception was thrown, which would otherwise let the test pass
            // unnoticed.
            ADD_FAILURE() << id << " was accepted";
        } catch (const MessengerInternal::BroadcastException& error) {
            // The text is compared in full, so the family number and the command number both have
            // to be in it.
            EXPECT_EQ(std::string(error.what()),
                      "Fail COMMAND_FAMILY 2!!! Broadcasting message " + id + " but no listener found.");
        }
    }
}

TEST_F(BuildingTest, PayloadThatDoesNotFitTheRecordRaisesTheMapperError) {
    auto bases = Listen<std::shared_ptr<BaseView>>(BUILDING_COMMAND::BASE);
    EXPECT_THROW(Receive(BUILDING_COMMAND::BASE, R"({"cellViews":[{"cellId":"one"}]})"), std::exception);
    // The id is 2^32 and does not fit the field. It has to raise an error, because cutting it to
    // 32 bits would quietly give cell 0.
    EXPECT_THROW(Receive(BUILDING_COMMAND::BASE, R"({"cellViews":[{"cellId":4294967296}]})"), std::exception);
    // The error comes before anything is published, so listeners never see a half decoded base.
    EXPECT_TRUE(bases->empty());
}

}  // namespace
}  // namespace FamilyTests
