/*
 * Checks the JSON traffic of the world, scout and war command families (7, 8 and 9) in both
 * directions. Outgoing calls are compared with the exact envelope text collected in sent. Incoming
 * payloads go through Receive, and the decoded result is picked up either from a Listen collector,
 * which has to exist before the payload arrives, or from the popup queue. Many payloads are
 * deliberately partial, null or unknown to fix what listeners get then.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/MessengerInternal.hpp"
#include "tests/base/buildings/FamilyTestSupport.hpp"
#include "world/world/AttackArmySettingsPopupView.hpp"
#include "world/world/BattleAnimationView.hpp"
#include "world/world/ConfirmAttackPopupView.hpp"
#include "world/world/MoveBaseView.hpp"
#include "world/world/ProvinceEnvironmentView.hpp"
#include "world/world/ProvinceObjectProtectionView.hpp"
#include "world/world/ProvinceView.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WorldBuffer.hpp"
#include "world/world/WorldProvinceInfoView.hpp"
#include "world/world/WorldView.hpp"

namespace FamilyTests {
namespace {

using WorldTest = FamilyTest<WorldBuffer>;
using ScoutTest = FamilyTest<ScoutBuffer>;
using WarTest = FamilyTest<WarBuffer>;

// The call is stored, not made, so the helper can empty the sent list just before running it.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    const char* envelope;
};

// Clearing before each call makes the size check mean exactly one envelope per request. A failed
// ASSERT leaves this helper, so the remaining rows are skipped.
void ExpectEnvelopes(const RequestCase* begin, const RequestCase* end, std::vector<std::string>& sent) {
    for (const RequestCase* c = begin; c != end; ++c) {
        sent.clear();
        c->send();
        ASSERT_EQ(sent.size(), 1u) << c->name;
        EXPECT_EQ(sent[0], c->envelope) << c->name;
    }
}

TEST_F(WorldTest, RequestEnvelopesAreExact) {
    // The data field is text even for numbers and booleans. Ids such as 9007199254740993 (2^53 +
    // 1) have no exact double, so a detour through floating point would send 9007199254740992 and
    // fail the row. The smallest 64-bit value is written as a subtraction because its digits alone
    // do not fit a signed literal.
    const RequestCase cases[] = {
        {"GetProvince", [] { WorldBuffer::GetProvince(); },
         R"({"commandFamily":7,"command":7000,"data":""})"},
        {"GetProvinceEnvironment", [] { WorldBuffer::GetProvinceEnvironment(); },
         R"({"commandFamily":7,"command":7001,"data":""})"},
        {"GetProvinceObjectActions", [] { WorldBuffer::GetProvinceObjectActions(9007199254740993); },
         R"({"commandFamily":7,"command":7002,"data":"9007199254740993"})"},
        {"GetProvinceMovingArmies", [] { WorldBuffer::GetProvinceMovingArmies(); },
         R"({"commandFamily":7,"command":7006,"data":""})"},
        {"GetProvinceArmiesBattle", [] { WorldBuffer::GetProvinceArmiesBattle(-9223372036854775807 - 1); },
         R"({"commandFamily":7,"command":7007,"data":"-9223372036854775808"})"},
        {"GetWorld", [] { WorldBuffer::GetWorld(); }, R"({"commandFamily":7,"command":7008,"data":""})"},
        {"Settle", [] { WorldBuffer::Settle(3); }, R"({"commandFamily":7,"command":7009,"data":"3"})"},
        {"IsUserInSandbox", [] { WorldBuffer::IsUserInSandbox(); },
         R"({"commandFamily":7,"command":7010,"data":""})"},
        {"MoveBase", [] { WorldBuffer::MoveBase(true); },
         R"({"commandFamily":7,"command":7011,"data":"true"})"},
        {"StayPut", [] { WorldBuffer::MoveBase(false); },
         R"({"commandFamily":7,"command":7011,"data":"false"})"},
        {"GetProvincePreloadInfo", [] { WorldBuffer::GetProvincePreloadInfo(); },
         R"({"commandFamily":7,"command":7012,"data":""})"},
        {"GetScoutFeatureInfo", [] { ScoutBuffer::GetScoutFeatureInfo(4611686018427387905); },
         R"({"commandFamily":8,"command":8000,"data":"4611686018427387905"})"},
        {"ScoutAnObject", [] { ScoutBuffer::ScoutAnObject(77); },
         R"({"commandFamily":8,"command":8001,"data":"77"})"},
        {"GetAttackFeatureInfo", [] { WarBuffer::GetAttackFeatureInfo(9007199254740995); },
         R"({"commandFamily":9,"command":9000,"data":"9007199254740995"})"},
        {"ChangeArmyHero", [] { WarBuffer::ChangeArmyHero(-1); },
         R"({"commandFamily":9,"command":9001,"data":"-1"})"},
    };
    ExpectEnvelopes(std::begin(cases), std::end(cases), sent);
}

// The two arguments travel as one JSON array, the record first and the flag second. The fields set
// here are spread over the nested object, hero and unit records so that each level has something
// to show.
TEST_F(WarTest, MakeAttackSendsTheWholeRecordAndTheConfirmation) {
    Army::AttackArmySettingsPopupView view;
    view.popup_creation_time = 1234;
    view.attackObjectView.id = 9007199254740993;
    view.attackObjectView.position = Point(10, -20);
    view.attackObjectView.type = PROVINCE_OBJECT_TYPE::CASTLE;
    view.attackObjectView.name = "Замок";
    view.heroView.heroId = 5;
    view.heroView.level = 2;
    MailAndReports::ArmyUnitReportView unit;
    unit.id = 3;
    unit.quantity = 40;
    unit.startQuantity = 25;
    unit.carryingPerUnit = 1.5;
    view.units.push_back(unit);
    view.canAttack = true;

    WarBuffer::MakeAttack(view, true);

    // The data field is JSON packed as a string inside JSON. Reading the envelope removes the
    // outer escaping, so the text below is the inner document as it stands.
    const ServerCommandView envelope = SentEnvelope();
    EXPECT_EQ(envelope.commandFamily, COMMAND_FAMILY::WAR);
    EXPECT_EQ(envelope.command, 9002);
    EXPECT_EQ(
        envelope.data,
        R"([{"popup_creation_time":1234,"allowedIfBanned":false,"priority":0,"type":0,)"
        R"("prefabUrl":"ab%localbundle%popup%1#AttackArmySettings",)"
        R"("attackObjectView":{"position":{"x":10,"y":-20},"id":9007199254740993,"type":1,)"
        R"("name":"\u0417\u0430\u043C\u043E\u043A","url":"","namePositionDelta":null,)"
        R"("domePositionDelta":null,"isWorldShieldEnabled":false,"shieldTimeLeft":0,"animationView":null},)"
        R"("heroView":{"url":"","backgroundUrl":"","name":"","level":2,"heroId":5},"cooldownTimer":0,)"
        R"("units":[{"id":3,"url":"","quantity":40,"canRemove":false,"armyType":0,"localizedName":"",)"
        R"("startQuantity":25,"carryingPerUnit":1.5,"armyTypeIconUrl":"","armyTypeLocalizedName":""}],)"
        R"("canAttack":true,"carryingIconUrl":""},true])");

    // the server reads the record back as it was sent
    sent.clear();
    WarBuffer::MakeAttack(view, false);
    const auto array = engine::json::Parse(SentEnvelope().data).as_array();
    // Stops here if the flag is missing, since the next line indexes the second element.
    ASSERT_EQ(array.size(), 2u);
    EXPECT_FALSE(array[1].as_bool());
    Army::AttackArmySettingsPopupView back;
    engine::json::FromValue(array[0], back);
    EXPECT_EQ(back.attackObjectView.id, 9007199254740993);
    EXPECT_EQ(back.attackObjectView.name, "Замок");
    ASSERT_EQ(back.units.size(), 1u);
    EXPECT_EQ(back.units[0].startQuantity, 25);
}

TEST_F(WorldTest, ProvinceDecodesObjectsWithAndWithoutOptionalParts) {
    auto provinces = Listen<std::shared_ptr<ProvinceView>>(WORLD_COMMAND::GET_PROVINCE);
    // Three objects cover three shapes: the first has its optional parts filled in, the second
    // leaves their keys out, and the third gives some as null. The second also has a type number
    // without a known name.
    Receive(
        WORLD_COMMAND::GET_PROVINCE,
        R"({"provinceSize":{"x":40,"y":30},"userCastlePoint":{"x":512,"y":640},"pixelsPerPoint":64,)"
        R"("provinceId":9007199254740993,"userObjects":[)"
        R"({"position":{"x":100,"y":200},"id":9223372036854775807,"type":1,"name":"Base",)"
        R"("url":"ab%p%o%1#castle","namePositionDelta":{"x":0,"y":-40},"domePositionDelta":{"x":5,"y":6},)"
        R"("isWorldShieldEnabled":true,"shieldTimeLeft":3600000,"animationView":{"animations":[)"
        R"({"bundleUrl":"ab%p%anim%1#flag","inverseY":true,"positionDelta":{"x":-3,"y":4}},)"
        R"({"bundleUrl":"ab%p%anim%1#smoke"}]}},)"
        R"({"position":{"x":1,"y":2},"id":-1,"type":99,"name":"?"},)"
        R"({"id":5,"type":3,"namePositionDelta":null,"animationView":null}]})");

    ASSERT_EQ(provinces->size(), 1u);
    const auto& province = provinces->front();
    ASSERT_NE(province, nullptr);
    EXPECT_EQ(province->provinceId, 9007199254740993);
    EXPECT_EQ(province->provinceSize, Point(40, 30));
    ASSERT_TRUE(province->userCastlePoint.has_value());
    EXPECT_EQ(*province->userCastlePoint, Point(512, 640));
    ASSERT_EQ(province->userObjects.size(), 3u);

    const ProvinceObjectView& castle = province->userObjects[0];
    // The largest signed 64-bit id must survive without rounding or overflow.
    EXPECT_EQ(castle.id, INT64_MAX);
    EXPECT_EQ(castle.type, PROVINCE_OBJECT_TYPE::CASTLE);
    // Comparing an optional with a plain point is false when the optional is empty, so this checks
    // presence and value at once.
    EXPECT_EQ(castle.namePositionDelta, Point(0, -40));
    EXPECT_EQ(castle.domePositionDelta, Point(5, 6));
    EXPECT_EQ(castle.shieldTimeLeft, 3600000);
    ASSERT_TRUE(castle.animationView.has_value());
    ASSERT_EQ(castle.animationView->animations.size(), 2u);
    EXPECT_TRUE(castle.animationView->animations[0].inverseY);
    EXPECT_EQ(castle.animationView->animations[0].positionDelta, Point(-3, 4));
    // The second layer gives just its address; the left-out offset stays absent instead of
    // becoming (0, 0).
    EXPECT_FALSE(castle.animationView->animations[1].positionDelta.has_value());

    const ProvinceObjectView& odd = province->userObjects[1];
    // An unknown type number is kept as it came, not replaced by ERROR, so code that switches on
    // the type has to expect values outside the enum.
    EXPECT_EQ(static_cast<int>(odd.type), 99);
    EXPECT_EQ(odd.id, -1);

    // One object lacks the keys and the other has null for two of them; both must end up with
    // absent optionals.
    for (const ProvinceObjectView* bare : {&province->userObjects[1], &province->userObjects[2]}) {
        EXPECT_FALSE(bare->namePositionDelta.has_value());
        EXPECT_FALSE(bare->domePositionDelta.has_value());
        EXPECT_FALSE(bare->animationView.has_value());
    }
}

// Separates a record with parts missing from a payload with no record at all. A missing or null
// list becomes an empty list inside a real record, while "null" and empty data produce a null
// pointer.
TEST_F(WorldTest, ProvinceWithoutOptionalPartsOrObjects) {
    auto provinces = Listen<std::shared_ptr<ProvinceView>>(WORLD_COMMAND::GET_PROVINCE);
    auto environments =
        Listen<std::shared_ptr<ProvinceEnvironmentView>>(WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT);
    Receive(WORLD_COMMAND::GET_PROVINCE, R"({"provinceSize":{"x":4,"y":3},"pixelsPerPoint":64})");
    Receive(WORLD_COMMAND::GET_PROVINCE, "null");
    Receive(WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT, R"({"provinceId":12,"environmentObjects":null})");
    Receive(WORLD_COMMAND::GET_PROVINCE_ENVIRONMENT, "");

    // Two payloads give two messages: the one without a record is still published, so listeners of
    // these commands must check the pointer before using it.
    ASSERT_EQ(provinces->size(), 2u);
    ASSERT_NE((*provinces)[0], nullptr);
    EXPECT_FALSE((*provinces)[0]->userCastlePoint.has_value());
    EXPECT_TRUE((*provinces)[0]->userObjects.empty());
    EXPECT_EQ((*provinces)[1], nullptr);
    ASSERT_EQ(environments->size(), 2u);
    ASSERT_NE((*environments)[0], nullptr);
    EXPECT_EQ((*environments)[0]->provinceId, 12);
    EXPECT_TRUE((*environments)[0]->environmentObjects.empty());
    EXPECT_EQ((*environments)[1], nullptr);
}

TEST_F(WorldTest, MapPushesArePublishedUnderTheirCommands) {
    // The collectors are registered first because a message published earlier would not reach
    // them.
    auto protections = Listen<std::shared_ptr<ProvinceObjectProtectionView>>(
        WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE);
    auto added = Listen<std::shared_ptr<ProvinceObjectView>>(WORLD_COMMAND::ADD_MAP_OBJECT);
    auto removed = Listen<std::shared_ptr<ProvinceObjectView>>(WORLD_COMMAND::REMOVE_MAP_OBJECT);
    Receive(WORLD_COMMAND::PROVINCE_OBJECT_CHANGE_PROTECTION_STATE,
            R"({"objectId":9007199254740993,"protectionEnabled":true})");
    Receive(WORLD_COMMAND::ADD_MAP_OBJECT, R"({"id":1,"type":2,"position":{"x":3,"y":4}})");
    // A removal may carry nothing but the id.
    Receive(WORLD_COMMAND::REMOVE_MAP_OBJECT, R"({"id":9007199254740995})");

    ASSERT_EQ(protections->size(), 1u);
    EXPECT_EQ(protections->front()->objectId, 9007199254740993);
    EXPECT_TRUE(protections->front()->protectionEnabled);
    ASSERT_EQ(added->size(), 1u);
    EXPECT_EQ(added->front()->type, PROVINCE_OBJECT_TYPE::FARM);
    ASSERT_EQ(removed->size(), 1u);
    EXPECT_EQ(removed->front()->id, 9007199254740995);
    // ERROR is what the type reads as when the payload has none, as opposed to an unknown number,
    // which is kept.
    EXPECT_EQ(removed->front()->type, PROVINCE_OBJECT_TYPE::ERROR);
}

TEST_F(WorldTest, BattleCarriesBothSidesAndTheirRounds) {
    auto battles =
        Listen<std::shared_ptr<ProvinceAnimation::BattleAnimationView>>(WORLD_COMMAND::ARMIES_BATTLE);
    // The first defence hit leaves out isCrit while the first offence hit states it as false, so
    // both ways of saying "not critical" are covered.
    Receive(
        WORLD_COMMAND::ARMIES_BATTLE,
        R"({"battlePosition":{"position":{"x":300,"y":400},"id":-1},)"
        R"("offenceView":{"position":{"x":-20,"y":0},"id":9007199254740993,"type":5},)"
        R"("defenceView":{"position":{"x":20,"y":0},"id":42,"type":1},"movingArmyId":9007199254740995,)"
        R"("fullOffenceArmyAmount":120,"fullDefenceArmyAmount":80,)"
        R"("offenceArmyHits":[{"amount":10,"isCrit":false},{"amount":30,"isCrit":true}],)"
        R"("defenceArmyHits":[{"amount":25},{"amount":55,"isCrit":true}],"fast":false,"isOffenceWin":true})");
    ASSERT_EQ(battles->size(), 1u);
    const auto& battle = battles->front();
    // The place of the battle is itself an object record, here with id -1, and the two sides are
    // separate records with their own ids and positions.
    EXPECT_EQ(battle->battlePosition->id, -1);
    EXPECT_EQ(battle->battlePosition->position, Point(300, 400));
    EXPECT_EQ(battle->offenceView->id, 9007199254740993);
    EXPECT_EQ(battle->defenceView->id, 42);
    EXPECT_EQ(battle->movingArmyId, 9007199254740995);
    ASSERT_EQ(battle->defenceArmyHits.size(), 2u);
    EXPECT_TRUE(battle->offenceArmyHits[1].isCrit);
    // The key was missing here, and the flag reads as false.
    EXPECT_FALSE(battle->defenceArmyHits[0].isCrit);
    EXPECT_EQ(battle->defenceArmyHits[1].amount, 55);
    EXPECT_TRUE(battle->isOffenceWin);
}

TEST_F(WorldTest, WorldChainKeepsUnknownStatuses) {
    auto worlds = Listen<std::shared_ptr<World::WorldView>>(WORLD_COMMAND::GET_WORLD);
    // The spelling "requieredTownHallLevel" is the key on the wire as well as the field name;
    // correcting it on one side alone would lose the value.
    Receive(WORLD_COMMAND::GET_WORLD,
            R"({"previousProvinceIndex":1,"currentTownHallLevel":7,"reSettleFromPortal":false,)"
            R"("reSettleFromLevelUp":true,"provinces":[)"
            R"({"provinceId":1,"requieredTownHallLevel":0,"provinceName":"A","provinceStatus":0},)"
            R"({"provinceId":2,"requieredTownHallLevel":5,"provinceName":"B","provinceStatus":2},)"
            R"({"provinceId":3,"requieredTownHallLevel":9,"provinceName":"C","provinceStatus":17}]})");
    ASSERT_EQ(worlds->size(), 1u);
    const auto& world = worlds->front();
    EXPECT_TRUE(world->reSettleFromLevelUp);
    ASSERT_EQ(world->provinces.size(), 3u);
    EXPECT_EQ(world->provinces[1].provinceStatus, World::WORLD_PROVINCE_STATUS::ACTIVE);
    // Status 17 has no name in this test's expectations and must come through as the number 17,
    // while 2 maps to ACTIVE.
    EXPECT_EQ(static_cast<int>(world->provinces[2].provinceStatus), 17);
    EXPECT_EQ(world->provinces[2].requieredTownHallLevel, 9);
}

TEST_F(WorldTest, BareValuesAndTextListsArePublished) {
    auto settled = Listen<bool>(WORLD_COMMAND::SETTLE);
    auto sandbox = Listen<bool>(WORLD_COMMAND::IS_USER_IN_SANDBOX);
    auto preload =
        Listen<std::shared_ptr<std::vector<std::string>>>(WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO);
    // These payloads are bare JSON values, not records, and they are published as plain bool.
    Receive(WORLD_COMMAND::SETTLE, "true");
    Receive(WORLD_COMMAND::IS_USER_IN_SANDBOX, "false");
    Receive(WORLD_COMMAND::IS_USER_IN_SANDBOX, "yes");
    Receive(WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO, R"(["ab%p%atlas%2#trees","ab%p%atlas%2#rocks"])");
    Receive(WORLD_COMMAND::GET_PROVINCE_PRELOAD_INFO, "null");

    EXPECT_EQ(*settled, std::vector<bool>{true});
    // The first false was sent; the second stands in for "yes", which could not be parsed.
    // Listeners see the same value for both, and the logged error is what tells them apart.
    EXPECT_EQ(*sandbox, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Cannot parse bool from json - yes"));
    ASSERT_EQ(preload->size(), 2u);
    ASSERT_NE((*preload)[0], nullptr);
    EXPECT_EQ(*(*preload)[0], (std::vector<std::string>{"ab%p%atlas%2#trees", "ab%p%atlas%2#rocks"}));
    // A null list arrives as a null pointer, not as an empty list, unlike a null list inside a
    // record.
    EXPECT_EQ((*preload)[1], nullptr);
}

TEST_F(WorldTest, MoveBasePopupIsQueuedWithItsTemplate) {
    // The payload holds just the type, so the priority and template address checked below come
    // from the view's own defaults. The result is fetched from the popup queue and not from a
    // listener.
    Receive(WORLD_COMMAND::MOVE_BASE, R"({"type":43})");
    const auto view = QueuedPopup<Popup::MoveBaseView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type, POPUP_TYPE::CHANGE_PROVINCE);
    EXPECT_EQ(view->priority, 1);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#MoveBase");
}

// Nothing is sent or received here, so no fixture is needed. The three entries go through the
// default, the flag and the name-with-level constructor, and the loop holds them to the same
// presets.
TEST(WorldProvinceInfo, EveryConstructorPresetsKindPriorityAndTemplate) {
    const World::WorldProvinceInfoView views[] = {
        World::WorldProvinceInfoView(),
        World::WorldProvinceInfoView(true),
        World::WorldProvinceInfoView("Север", 12),
    };
    for (const auto& view : views) {
        EXPECT_EQ(view.type, POPUP_TYPE::WORLD_PROVINCE_INFO);
        EXPECT_EQ(view.priority, 1);
        EXPECT_EQ(view.prefabUrl, "ab%localbundle%popup%1#WorldProvinceInfo");
    }
    EXPECT_TRUE(views[1].portalReSettle);
    EXPECT_EQ(views[1].provinceName, "");
    // Without a province the level is -1, not 0.
    EXPECT_EQ(views[1].requiredTownHallLevel, -1);
    EXPECT_FALSE(views[2].portalReSettle);
    EXPECT_EQ(views[2].provinceName, "Север");
    EXPECT_EQ(views[2].requiredTownHallLevel, 12);
}

// Unlike the move-base popup with priority 1, this one is queued at 0. The second unit gives just
// an id and an unknown army type, which shows that a sparse unit neither stops the decoding nor
// loses its raw type number.
TEST_F(WarTest, AttackSetUpIsQueuedAtPriorityZeroWithItsUnits) {
    Receive(
        WAR_COMMAND::GET_ATTACK_FEATURE_INFO,
        R"({"type":38,"attackObjectView":{"id":9007199254740993,"type":3,"name":"Camp"},)"
        R"("heroView":{"heroId":-1},"cooldownTimer":30000,"units":[)"
        R"({"id":1,"url":"u1","quantity":50,"canRemove":true,"armyType":0,"localizedName":"Archer",)"
        R"("startQuantity":0,"carryingPerUnit":2.25,"armyTypeIconUrl":"","armyTypeLocalizedName":"Attack"},)"
        R"({"id":2,"armyType":7}],"canAttack":false,"carryingIconUrl":"ab%ui%icons%1#bag"})");
    const auto view = QueuedPopup<Army::AttackArmySettingsPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->priority, 0);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#AttackArmySettings");
    EXPECT_EQ(view->attackObjectView.id, 9007199254740993);
    EXPECT_EQ(view->heroView.heroId, -1);
    EXPECT_EQ(view->cooldownTimer, 30000);
    ASSERT_EQ(view->units.size(), 2u);
    // 2.25 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(view->units[0].carryingPerUnit, 2.25);
    EXPECT_EQ(view->units[0].localizedName, "Archer");
    EXPECT_EQ(static_cast<int>(view->units[1].armyType), 7);
}

TEST_F(WarTest, ConfirmationCarriesTheAttackToSendAgain) {
    // The nested attack gives a few keys and leaves out the rest, including its own type; the
    // outer type 44 belongs to the confirmation.
    Receive(WAR_COMMAND::CONFIRM_ATTACK,
            R"({"type":44,"attackView":{"attackObjectView":{"id":7},"units":[{"id":1,"startQuantity":9}]},)"
            R"("deltaTime":7200000})");
    const auto view = QueuedPopup<ConfirmAttackPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->prefabUrl, "ab%localbundle%popup%1#ConfirmAttack");
    EXPECT_EQ(view->deltaTime, 7200000);
    // The target and the unit amounts must survive the nesting, as they describe the attack being
    // confirmed.
    EXPECT_EQ(view->attackView.attackObjectView.id, 7);
    ASSERT_EQ(view->attackView.units.size(), 1u);
    EXPECT_EQ(view->attackView.units[0].startQuantity, 9);
}

TEST_F(WarTest, HeroAndCooldownArePublished) {
    auto heroes = Listen<std::shared_ptr<Hero::SimpleHeroView>>(WAR_COMMAND::CHANGE_ARMY_HERO);
    // The request under this command carries a whole attack record, but the answer is one bare
    // 64-bit number, hence the different listener type.
    auto cooldowns = Listen<std::int64_t>(WAR_COMMAND::MAKE_ATTACK);
    Receive(WAR_COMMAND::CHANGE_ARMY_HERO,
            R"({"url":"h","backgroundUrl":"b","name":"Ivan","level":4,"heroId":12})");
    Receive(WAR_COMMAND::CHANGE_ARMY_HERO, "null");
    Receive(WAR_COMMAND::MAKE_ATTACK, "9007199254740993");
    Receive(WAR_COMMAND::MAKE_ATTACK, "soon");

    ASSERT_EQ(heroes->size(), 2u);
    EXPECT_EQ((*heroes)[0]->heroId, 12);
    EXPECT_EQ((*heroes)[0]->name, "Ivan");
    EXPECT_EQ((*heroes)[1], nullptr);
    // Text that is not a number is published as 0 along with a logged error, so a listener cannot
    // tell it from a real 0. The first value again lies beyond what a double holds exactly.
    EXPECT_EQ(*cooldowns, (std::vector<std::int64_t>{9007199254740993, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Cannot parse long from json - soon"));
}

struct RefusedCase {
    int family;
    std::function<void()> receive;
    int command;
};

// The buffers are used directly, with no listener registered. They are declared before the table
// because its lambdas refer to them.
TEST(WorldFamilies, ClientOnlyCommandsFromTheServerAreRefused) {
    WorldBuffer world;
    ScoutBuffer scout;
    WarBuffer war;
    const RefusedCase cases[] = {
        {8, [&] { scout.ExecuteCommand(8001, ""); }, 8001},
        {9, [&] { war.ExecuteCommand(9004, ""); }, 9004},
        {7, [&] { world.ExecuteCommand(7013, ""); }, 7013},
    };
    for (const auto& c : cases) {
        try {
            // A normal return is the failure here, so the line after it reports the command as
            // accepted. An exception of another type is not caught and fails the test through the
            // framework.
            c.receive();
            ADD_FAILURE() << c.command << " was accepted";
        } catch (const MessengerInternal::BroadcastException& error) {
            // The whole message is compared, family and command included: for 7013 it reads "Fail
            // COMMAND_FAMILY 7!!! Broadcasting message 7013 but no listener found."
            EXPECT_EQ(std::string(error.what()), "Fail COMMAND_FAMILY " + std::to_string(c.family) +
                                                     "!!! Broadcasting message " + std::to_string(c.command) +
                                                     " but no listener found.");
        }
    }
}

}  // namespace
}  // namespace FamilyTests
