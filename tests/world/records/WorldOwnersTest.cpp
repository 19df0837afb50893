/*
 * Feeds raw JSON replies to the world and scout buffers and checks the records they turn into. A
 * march reply ends at a bus listener, while the popup replies end as views in the popup queue, so
 * the tests look in one place or the other. The samples mix full objects with nearly empty ones,
 * which pins down what a reader of these views finds when a field is missing, null or an empty
 * list. Ids are chosen too large for a double, so a parser that goes through floating point fails
 * here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/base/buildings/FamilyTestSupport.hpp"
#include "world/world/MovingArmyAnimationView.hpp"
#include "world/world/ProvinceObjectActionsView.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/ScoutFeatureView.hpp"
#include "world/world/WorldBuffer.hpp"

namespace FamilyTests {
namespace {

using WorldOwnersTest = FamilyTest<WorldBuffer>;
using ScoutTest = FamilyTest<ScoutBuffer>;

TEST_F(WorldOwnersTest, MarchesDecodeAsAListWithTheirOwners) {
    // Listening has to start before the first reply, because the size and the indexes checked
    // below count broadcasts from the beginning.
    auto marches = Listen<std::shared_ptr<std::vector<ProvinceAnimation::MovingArmyAnimationView>>>(
        WORLD_COMMAND::ARMIES_MOVING);
    // 9007199254740993 is 2^53 + 1 and would come back as 9007199254740992 after a trip through a
    // double. The owner id is the largest signed 64-bit value, so it also fails in any narrower or
    // rounded type.
    Receive(WORLD_COMMAND::ARMIES_MOVING,
            R"([{"startPosition":{"position":{"x":1,"y":2},"id":-1},)"
            R"("targetPosition":{"position":{"x":0,"y":0},"id":9007199254740993},)"
            R"("armyView":{"id":9007199254740995,"type":6},"movingProgress":0.25,"timeLeft":65000,)"
            R"("owner":{"userId":9223372036854775807,"userName":"\u0418\u0432\u0430\u043D","avatarUrl":"a",)"
            R"("vipLevel":3},"isUserOwner":true,"isUserTarget":false},{}])");
    // An empty array and a null reply are both broadcast but stay distinguishable: the first gives
    // a list with no entries, the second a null pointer that listeners must check for.
    Receive(WORLD_COMMAND::ARMIES_MOVING, "[]");
    Receive(WORLD_COMMAND::ARMIES_MOVING, "null");

    ASSERT_EQ(marches->size(), 3u);
    ASSERT_NE((*marches)[0], nullptr);
    const auto& list = *(*marches)[0];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].startPosition->id, -1);
    EXPECT_EQ(list[0].targetPosition->id, 9007199254740993);
    EXPECT_EQ(list[0].armyView->id, 9007199254740995);
    EXPECT_EQ(list[0].armyView->type, PROVINCE_OBJECT_TYPE::SCOUT);
    EXPECT_FLOAT_EQ(list[0].movingProgress, 0.25f);
    EXPECT_EQ(list[0].timeLeft, 65000);
    EXPECT_EQ(list[0].owner.userId, INT64_MAX);
    EXPECT_EQ(list[0].owner.userName, "Иван");
    EXPECT_EQ(list[0].owner.vipLevel, 3);
    EXPECT_TRUE(list[0].isUserOwner);
    // The empty object keeps its place in the list, with its nested views unset instead of filled
    // with defaults.
    EXPECT_FALSE(list[1].armyView.has_value());
    EXPECT_FALSE(list[1].startPosition.has_value());
    ASSERT_NE((*marches)[1], nullptr);
    EXPECT_TRUE((*marches)[1]->empty());
    EXPECT_EQ((*marches)[2], nullptr);
}

TEST_F(WorldOwnersTest, ActionsPopupCarriesTheOwnerAndTheKindsDetails) {
    Receive(
        WORLD_COMMAND::GET_PROVINCE_OBJECT_ACTIONS,
        R"({"type":11,"objectView":{"id":9007199254740993,"type":2,"name":"Farm"},"actions":[0,1,2,5],)"
        R"("canAttack":true,"canScout":false,"canMail":true,)"
        R"("userView":{"userId":9007199254740995,"userName":"Olga","avatarUrl":"http://a/b.png","vipLevel":1,)"
        R"("rankUrl":"r","localizedRankName":"Knight","shieldEnabled":true},)"
        R"("farmView":{"level":2,"localizedBonus":"+5% wood","bonusProfitPercents":5.5}})");
    const auto view = QueuedPopup<ProvinceObjectActionsView>();
    ASSERT_NE(view, nullptr);
    // Priority and prefab address are not in the reply; the view or its buffer supplies them.
    EXPECT_EQ(view->priority, 1);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#ProvinceObjectActions");
    EXPECT_EQ(view->objectView.id, 9007199254740993);
    ASSERT_EQ(view->actions.size(), 4u);
    EXPECT_EQ(view->actions[2], PROVINCE_OBJECT_ACTIONS::ATTACK);
    // Compared as a number, which shows that the value 5 passes through the enum unchanged.
    EXPECT_EQ(static_cast<int>(view->actions[3]), 5);
    ASSERT_TRUE(view->userView.has_value());
    EXPECT_EQ(view->userView->userId, 9007199254740995);
    EXPECT_EQ(view->userView->localizedRankName, "Knight");
    EXPECT_TRUE(view->userView->shieldEnabled);
    EXPECT_FALSE(view->strikeView.has_value());
    ASSERT_TRUE(view->farmView.has_value());
    EXPECT_FLOAT_EQ(view->farmView->bonusProfitPercents, 5.5f);
}

TEST_F(WorldOwnersTest, ActionsPopupOfANeutralTargetHasNoOwner) {
    // An explicit null (userView) and an absent key (farmView) must both leave the optional empty,
    // and absent actions give an empty list.
    Receive(WORLD_COMMAND::GET_PROVINCE_OBJECT_ACTIONS,
            R"({"objectView":{"id":4,"type":3},"userView":null,)"
            R"("strikeView":{"level":3,"stuff":{"stuffs":[{"stuffType":1,"value":50}]}}})");
    const auto view = QueuedPopup<ProvinceObjectActionsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->actions.empty());
    EXPECT_FALSE(view->userView.has_value());
    EXPECT_FALSE(view->farmView.has_value());
    ASSERT_TRUE(view->strikeView.has_value());
    ASSERT_EQ(view->strikeView->stuff.stuffs.size(), 1u);
    EXPECT_EQ(view->strikeView->stuff.stuffs[0].value, 50);
}

TEST_F(ScoutTest, ScoutingPopupWithAndWithoutAMissingBuilding) {
    // The key "requieredBuilding" is spelled as the reply has it, and a key spelled otherwise
    // would leave the building unset.
    Receive(
        SCOUT_COMMAND::GET_SCOUT_FEATURE_INFO,
        R"({"type":34,"objectView":{"id":9007199254740993,"type":1},"requieredBuilding":{"buildId":8,"cell":14,)"
        R"("level":1,"name":"Tower"},"scoutPrice":{"stuffs":[{"stuffType":0,"subType":"WOOD","value":100}]},)"
        R"("fullTime":600000,"remainTime":-1,"successPercents":72.5})");
    // Leaves out the building, the price and the user, so the second view shows the defaults.
    Receive(SCOUT_COMMAND::GET_SCOUT_FEATURE_INFO, R"({"objectView":{"id":2},"remainTime":1000})");
    ASSERT_EQ(queued.size(), 2u);
    const auto first = std::dynamic_pointer_cast<ScoutFeatureView>(queued[0]);
    const auto second = std::dynamic_pointer_cast<ScoutFeatureView>(queued[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->prefabUrl, "ab%localbundle%popup%1#ScoutFeatureInfo");
    EXPECT_EQ(first->objectView.id, 9007199254740993);
    ASSERT_TRUE(first->requieredBuilding.has_value());
    EXPECT_EQ(first->requieredBuilding->cell, 14);
    EXPECT_FALSE(first->userView.has_value());
    // The negative time must survive as it is, so the field has to stay signed and unclamped.
    EXPECT_EQ(first->remainTime, -1);
    EXPECT_FLOAT_EQ(first->successPercents, 72.5f);
    EXPECT_FALSE(second->requieredBuilding.has_value());
    EXPECT_TRUE(second->scoutPrice.stuffs.empty());
    EXPECT_EQ(second->remainTime, 1000);
}

}  // namespace
}  // namespace FamilyTests
