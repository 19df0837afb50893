// Every command id of the ARMY, HERO and SCIENCE families: the requests' exact envelopes, and each server
// command reaching its registration (popup queue, bus record, bus boolean) or, for request-only ids, none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/army/ArmyBuffer.hpp"
#include "base/army/RemoveUnitView.hpp"
#include "base/army/SingleArmyUnitView.hpp"
#include "base/army/TrainingBoostView.hpp"
#include "base/army/TrainingView.hpp"
#include "base/hero/ExtendedHeroFeatureView.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "base/hero/SelectEquipItemPopupView.hpp"
#include "base/hero/TrainHeroPopupView.hpp"
#include "base/hero/TrainHeroSelectionPopupView.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "base/science/ScienceInfoPopupView.hpp"
#include "base/science/ScienceUpgradePopupView.hpp"
#include "core/bus/MessengerInternal.hpp"
#include "tests/base/buildings/FamilyTestSupport.hpp"

namespace FamilyTests {
namespace {

// Table-driven checks of three command families in both directions. A registration case is fed to
// a buffer by number and must end in one place: a queued popup, a single value on the message bus,
// or an exception because nothing is registered. A request case calls a static sender and compares
// the captured envelope as text. The factory functions hide view types and command enums behind
// std::function, so one plain table can hold cases of different types. The popup queue and the
// list of sent envelopes are shared by the cases and cleared before each.
enum class Kind { POPUP, RECORD, BOOL, NONE };

// The kind decides which fields count, and the others stay null or empty. A POPUP case must have
// isPopup, because Check calls it without testing it and an empty std::function throws. RECORD and
// BOOL cases must have listen.
struct RegistrationCase {
    // The raw number goes to the buffer while the listeners use the enum constant, so a case
    // passes only if the two agree.
    int id;
    Kind kind;
    // What the server sends.
    const char* payload;
    // POPUP: the queued view is of the record's type, with its template; RECORD/BOOL: listens under the
    // command's key and says whether the one published value is right.
    std::function<bool(const PopupView&)> isPopup;
    const char* prefab;
    // Works in two stages: the call subscribes a listener for the given owner and returns a second
    // function, which is asked after the command has run.
    std::function<std::function<bool()>(engine::SceneObject*)> listen;
};

// The cast yields null for a view of another type instead of throwing, so a mismatch becomes a
// failed expectation. A class derived from T would also be accepted.
template <class T>
std::function<bool(const PopupView&)> PopupOf() {
    return [](const PopupView& view) { return dynamic_cast<const T*>(&view) != nullptr; };
}

// Builds the listen callback for a command that publishes a shared pointer to T. The command and
// the check are captured by value, since the returned function is used after this call has ended.
template <class T, class C>
std::function<std::function<bool()>(engine::SceneObject*)> RecordOn(C command,
                                                                    std::function<bool(const T&)> check) {
    return [command, check](engine::SceneObject* owner) {
        // The listener writes to this list and the returned function reads it later. Both hold the
        // shared pointer, so the list outlives the call that made it.
        auto seen = std::make_shared<std::vector<std::shared_ptr<T>>>();
        Messenger<std::shared_ptr<T>>::AddListener(
            command, [seen](const std::shared_ptr<T>& value) { seen->push_back(value); }, owner);
        // A size of exactly one rejects a value that was not published as well as one published
        // twice. The pointer is tested before check dereferences it.
        return std::function<bool()>(
            [seen, check] { return seen->size() == 1 && seen->front() && check(*seen->front()); });
    };
}

// The bool counterpart of RecordOn. It stores the values received instead of just a flag, so an
// expected false is told apart from nothing having arrived.
template <class C>
std::function<std::function<bool()>(engine::SceneObject*)> BoolOn(C command, bool expected) {
    return [command, expected](engine::SceneObject* owner) {
        auto seen = std::make_shared<std::vector<bool>>();
        Messenger<bool>::AddListener(
            command, [seen](bool value) { seen->push_back(value); }, owner);
        return std::function<bool()>(
            [seen, expected] { return seen->size() == 1 && seen->front() == expected; });
    };
}

// The base class depends on the template parameter, so its members are reached through this->;
// without it the compiler would not look them up there.
template <class Buffer>
class RegistrationTest : public FamilyTest<Buffer> {
protected:
    // Runs one case in a fixed order: empty the queue, subscribe, execute, then look at where the
    // result went. The id goes into the messages because all cases of a table share one test.
    void Check(const RegistrationCase& c) {
        const std::string name = std::to_string(c.id);
        this->queued.clear();
        std::function<bool()> published;
        if (c.listen) {
            // The subscription has to come before ExecuteCommand, or a value published during that
            // call would be missed.
            published = c.listen(this->owner);
        }
        if (c.kind == Kind::NONE) {
            // Both sides are checked for a request-only id: the lookup denies it, and executing it
            // anyway throws instead of being silently ignored.
            EXPECT_FALSE(this->buffer.HasCommand(c.id)) << name;
            EXPECT_THROW(this->buffer.ExecuteCommand(c.id, c.payload), MessengerInternal::BroadcastException)
                << name;
            return;
        }
        // A failed ASSERT returns from Check only. The loop in the calling test goes on, so one
        // missing registration does not hide the results of later cases.
        ASSERT_TRUE(this->buffer.HasCommand(c.id)) << name;
        this->buffer.ExecuteCommand(c.id, c.payload);
        if (c.kind == Kind::POPUP) {
            // Must be an ASSERT, because the next lines read the front of the queue, which is
            // undefined when it is empty.
            ASSERT_EQ(this->queued.size(), 1u) << name;
            EXPECT_TRUE(c.isPopup(*this->queued.front())) << name << " queued a view of another type";
            EXPECT_EQ(this->queued.front()->prefabUrl, c.prefab) << name;
        } else {
            // A published command must not open a popup as well.
            EXPECT_TRUE(this->queued.empty()) << name << " went to the popup queue";
            // Stays empty if the case had no listen function; this stops with a message before the
            // call below would throw.
            ASSERT_TRUE(published) << name;
            EXPECT_TRUE(published()) << name;
        }
    }
};

// The sender's arguments are fixed inside a lambda, so functions with different parameters fit one
// field without arguments.
struct RequestCase {
    const char* name;
    std::function<void()> send;
    const char* envelope;
};

// Takes the fixture's list by reference, because the senders' output is collected there while send
// runs. A wrong number of envelopes ends the whole table, as sent[0] might not exist; a wrong text
// is reported and the next case still runs.
void CheckRequests(std::vector<std::string>& sent, const std::vector<RequestCase>& cases) {
    for (const auto& c : cases) {
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], c.envelope) << c.name;
    }
}

using ArmyRegistration = RegistrationTest<ArmyBuffer>;
using HeroRegistration = RegistrationTest<HeroBuffer>;
using ScienceRegistration = RegistrationTest<ScienceBuffer>;

// Long payloads are split into neighbouring raw strings, which the compiler joins into one JSON
// text. Many fields are left out or null, so the records also have to parse when incomplete. The
// ids marked NONE are those the client only sends, such as 12001 for TryRemoveUnit.
TEST_F(ArmyRegistration, EveryCommandFindsItsRegistration) {
    const RegistrationCase cases[] = {
        {12000, Kind::POPUP,
         R"({"type":20,"armyType":1,"currentArmyBalance":3,"maxArmyBalance":10,"heroView":null,)"
         R"("armyUnits":[{"id":4,"quantity":2}],"trainingUnits":[{"id":5,"progressView":{"timeLeft":9}}]})",
         PopupOf<Army::TrainingView>(), "ab%localbundle%popup%1#TrainingPrefab", nullptr},
        {12001, Kind::NONE, "", nullptr, "", nullptr},
        {12002, Kind::NONE, "", nullptr, "", nullptr},
        {12003, Kind::POPUP,
         R"({"unitId":4,"unitProperties":{"0":{"name":"HP","value":"10"},"x":{"name":"?"}},)"
         R"("cost":{"stuffs":[{"value":150,"max":400}]},"max":5,"time":1000,"error":2})",
         PopupOf<Army::SingleArmyUnitView>(), "ab%localbundle%popup%1#SingleArmyUnit", nullptr},
        {12004, Kind::POPUP, R"({"unitId":4,"url":"u","unitAmount":12,"armyType":0})",
         PopupOf<Army::RemoveUnitView>(), "ab%localbundle%popup%1#RemoveUnit", nullptr},
        {12005, Kind::BOOL, "true", nullptr, "", BoolOn(ARMY_COMMAND::ADD_HERO, true)},
        {12006, Kind::BOOL, "false", nullptr, "", BoolOn(ARMY_COMMAND::REMOVE_HERO, false)},
        {12007, Kind::RECORD, R"({"armyType":1,"desc":"Faster","cost":{"type":1,"value":40,"url":"c"}})",
         nullptr, "",
         RecordOn<Army::TrainingBoostView>(ARMY_COMMAND::TRAINING_BOOST,
                                           [](const Army::TrainingBoostView& v) {
                                               // armyType 1 has to arrive as DEFENCE. The optional
                                               // cost is tested before its value is read, so a
                                               // missing one gives false.
                                               return v.armyType == Army::ARMY_TYPE::DEFENCE && v.cost &&
                                                      v.cost->value == 40 && v.desc == "Faster";
                                           })},
        {12008, Kind::NONE, "", nullptr, "", nullptr},
        {12009, Kind::RECORD, R"({"armyType":1,"totalTimeLeft":-5,"armyUnits":[{"id":1},{"id":2}]})", nullptr,
         "",
         RecordOn<Army::TrainingView>(ARMY_COMMAND::UPDATE_ARMY,
                                      [](const Army::TrainingView& v) {
                                          // The negative time must come through as sent and not be
                                          // clamped to 0, and a heroView missing from the payload
                                          // must stay empty.
                                          return v.armyType == Army::ARMY_TYPE::DEFENCE &&
                                                 v.armyUnits.size() == 2 && v.totalTimeLeft == -5 &&
                                                 !v.heroView;
                                      })},
    };
    // Each listening case in this table has a command key of its own, so one case's value cannot
    // reach another's listener.
    for (const auto& c : cases) {
        Check(c);
    }
}

// In these envelopes data is a string even when it holds numbers. A single argument is written
// plainly, as "1", and several become a JSON array in text form, as "[4,7,0]". Army types travel
// as numbers, OFFENCE as 0 and DEFENCE as 1.
TEST_F(ArmyRegistration, RequestEnvelopesAreExact) {
    using A = Army::ARMY_TYPE;
    // The unit id and the amount differ in the calls that take both (4 and 7, 5 and 3), so swapped
    // arguments would change the text.
    CheckRequests(sent, {
                            {"GetArmy", [] { ArmyBuffer::GetArmy(A::DEFENCE); },
                             R"({"commandFamily":12,"command":12000,"data":"1"})"},
                            {"TryRemoveUnit", [] { ArmyBuffer::TryRemoveUnit(4, 7, A::OFFENCE); },
                             R"({"commandFamily":12,"command":12001,"data":"[4,7,0]"})"},
                            {"HireUnits", [] { ArmyBuffer::HireUnits(5, 3, A::DEFENCE); },
                             R"({"commandFamily":12,"command":12002,"data":"[5,3,1]"})"},
                            {"GetSingleArmyUnit", [] { ArmyBuffer::GetSingleArmyUnit(5, A::DEFENCE); },
                             R"({"commandFamily":12,"command":12003,"data":"[5,1]"})"},
                            {"GetRemoveUnit", [] { ArmyBuffer::GetRemoveUnit(4, A::OFFENCE); },
                             R"({"commandFamily":12,"command":12004,"data":"[4,0]"})"},
                            {"AddHero", [] { ArmyBuffer::AddHero(9, A::DEFENCE); },
                             R"({"commandFamily":12,"command":12005,"data":"[9,1]"})"},
                            {"RemoveHero", [] { ArmyBuffer::RemoveHero(A::DEFENCE); },
                             R"({"commandFamily":12,"command":12006,"data":"1"})"},
                            {"GetTrainingBoost", [] { ArmyBuffer::GetTrainingBoost(A::OFFENCE); },
                             R"({"commandFamily":12,"command":12007,"data":"0"})"},
                            {"BuyTrainingBoost", [] { ArmyBuffer::BuyTrainingBoost(A::DEFENCE); },
                             R"({"commandFamily":12,"command":12008,"data":"1"})"},
                        });
}

// Looks inside the parsed views, which the table test checks only for type and template. It covers
// nested optional records, large integers and an error number, using two commands in turn.
TEST_F(ArmyRegistration, TrainingViewKeepsNestedRecordsAndUnknownErrors) {
    Receive(
        ARMY_COMMAND::GET_ARMY,
        R"({"type":20,"armyType":1,"heroView":{"heroId":7,"url":"h","armyType":1},)"
        R"("trainingUnits":[{"id":5,"progressView":{"currentAmount":2,"maxAmount":6,"timeLeft":9007199254740993,)"
        R"("totalTime":9007199254740995,"active":true},"requirement":"Iron"},{"id":6,"progressView":null}]})");
    const auto view = QueuedPopup<Army::TrainingView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->type, POPUP_TYPE::ARMY);
    // The payload carries no priority, so this value has to come from the client's side.
    EXPECT_EQ(view->priority, 1);
    ASSERT_TRUE(view->heroView.has_value());
    EXPECT_EQ(view->heroView->heroId, 7);
    ASSERT_EQ(view->trainingUnits.size(), 2u);
    ASSERT_TRUE(view->trainingUnits[0].progressView.has_value());
    // This is 2^53 + 1, the first whole number a double cannot hold. Parsing through a double
    // would give 9007199254740992, so the check proves that times stay integers throughout.
    EXPECT_EQ(view->trainingUnits[0].progressView->timeLeft, 9007199254740993);
    EXPECT_EQ(view->trainingUnits[0].requirement, "Iron");
    // An explicit null has to leave the optional empty, not create a progress record full of
    // defaults.
    EXPECT_FALSE(view->trainingUnits[1].progressView.has_value());

    // Drops the training view, so the lookup after the next command cannot meet the earlier popup.
    queued.clear();
    Receive(ARMY_COMMAND::SINGLE_ARMY_UNIT,
            R"({"unitId":4,"unitProperties":{"3":{"name":"Load"}},"error":9})");
    const auto unit = QueuedPopup<Army::SingleArmyUnitView>();
    ASSERT_NE(unit, nullptr);
    // The number has to be kept as it came, not replaced by a default; the cast allows comparing
    // it without a named enum value.
    EXPECT_EQ(static_cast<int>(unit->error), 9);
    // The properties are keyed by text, as in the JSON object. The key is confirmed first because
    // at throws when it is missing.
    ASSERT_EQ(unit->unitProperties.count("3"), 1u);
    EXPECT_EQ(unit->unitProperties.at("3").name, "Load");
}

// Most ids marked NONE change something on the server, such as 10003 for UpgradeHeroLevel, and
// their senders are checked in the request test below. 10005 works both ways: the client sends it
// to roll an item, and the server's command of that number queues a popup.
TEST_F(HeroRegistration, EveryCommandFindsItsRegistration) {
    const RegistrationCase cases[] = {
        {10000, Kind::POPUP,
         R"({"type":8,"heroes":[{"heroId":3,"stats":[{"statValue":"12"}]}],"maxHeroesAmount":5,)"
         R"("actionType":2})",
         PopupOf<Hero::HeroesListPopupView>(), "ab%localbundle%popup%1#HeroesList", nullptr},
        {10001, Kind::POPUP,
         R"({"type":9,"heroView":{"heroId":3},"levelUpRequierments":null,"talentsView":[{"featureItemId":1}],)"
         R"("animation":3,"openTabId":1})",
         PopupOf<Hero::HeroInfoPopupView>(), "ab%localbundle%popup%1#HeroInfo", nullptr},
        {10002, Kind::RECORD,
         R"({"featureTypeId":1,"heroId":9007199254740993,"featureItemId":4,"statsView":[{"statValue":"5"}],)"
         R"("successPercents":62.5,"exchangeView":{"freeExchangeAfterTime":100}})",
         nullptr, "",
         RecordOn<Hero::ExtendedHeroFeatureView>(
             HERO_COMMAND::GET_FEATURE_INFO,
             [](const Hero::ExtendedHeroFeatureView& v) {
                 // The hero id is again 2^53 + 1 and must not lose its last digit. exchangeView is
                 // present but without a price, which has to stay empty inside a filled parent.
                 // 62.5 is exact in binary, so comparing floats with == is sound here.
                 return v.heroId == 9007199254740993 && v.featureItemId == 4 &&
                        v.featureTypeId == Hero::HERO_FEAUTURE_TYPE::EQUIPMENT && v.exchangeView &&
                        !v.exchangeView->exchangePrice && !v.requieredStuff && v.successPercents == 62.5F;
             })},
        {10003, Kind::NONE, "", nullptr, "", nullptr},
        {10004, Kind::NONE, "", nullptr, "", nullptr},
        {10005, Kind::POPUP,
         R"({"type":10,"currentEquipItem":{"featureItemId":1},"newEquipItem":{"featureItemId":2},)"
         R"("compensation":{"value":150},"needUpdateHero":true})",
         PopupOf<Hero::SelectEquipItemPopupView>(), "ab%localbundle%popup%1#SelectEquipItemPopup", nullptr},
        {10006, Kind::NONE, "", nullptr, "", nullptr},
        {10007, Kind::POPUP,
         R"({"type":27,"header":"Academy","cells":[{"available":true,"cellId":1,"hero":null}]})",
         PopupOf<Hero::TrainHeroPopupView>(), "ab%localbundle%popup%1#TrainHero", nullptr},
        {10008, Kind::POPUP,
         R"({"type":39,"cellId":1,"heroes":[{"heroView":{"heroId":3},"requieredLevel":4}]})",
         PopupOf<Hero::TrainHeroSelectionPopupView>(), "ab%localbundle%popup%1#TrainHeroSelection", nullptr},
        {10009, Kind::NONE, "", nullptr, "", nullptr},
        {10010, Kind::NONE, "", nullptr, "", nullptr},
        {10011, Kind::NONE, "", nullptr, "", nullptr},
        {10012, Kind::NONE, "", nullptr, "", nullptr},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

TEST_F(HeroRegistration, RequestEnvelopesAreExact) {
    // Four requests share this item and write it in the same form, [heroId, featureTypeId,
    // featureItemId], so only the command number tells them apart. The lambdas capture it by
    // value, each keeping its own copy.
    Hero::HeroFeaturesView item;
    item.heroId = 9007199254740993;
    item.featureTypeId = Hero::HERO_FEAUTURE_TYPE::EQUIPMENT;
    item.featureItemId = 4;
    // Requests without arguments, such as GetTrainingHeroInfo, carry an empty string as data, not
    // an empty array. The long hero id must be written with all its digits and without an
    // exponent.
    CheckRequests(
        sent, {
                  {"GetHeroesList",
                   [] { HeroBuffer::GetHeroesList(Hero::HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE); },
                   R"({"commandFamily":10,"command":10000,"data":"3"})"},
                  {"GetSingleHero", [] { HeroBuffer::GetSingleHero(9007199254740993, 2); },
                   R"({"commandFamily":10,"command":10001,"data":"[9007199254740993,2]"})"},
                  {"GetFeatureInfo", [item] { HeroBuffer::GetFeatureInfo(item); },
                   R"({"commandFamily":10,"command":10002,"data":"[9007199254740993,1,4]"})"},
                  {"UpgradeHeroLevel", [] { HeroBuffer::UpgradeHeroLevel(3); },
                   R"({"commandFamily":10,"command":10003,"data":"3"})"},
                  {"UpgradeFeature", [item] { HeroBuffer::UpgradeFeature(item); },
                   R"({"commandFamily":10,"command":10004,"data":"[9007199254740993,1,4]"})"},
                  {"RollEquipEquip", [item] { HeroBuffer::RollEquipEquip(item); },
                   R"({"commandFamily":10,"command":10005,"data":"[9007199254740993,1,4]"})"},
                  {"SetEquipItem", [item] { HeroBuffer::SetEquipItem(item); },
                   R"({"commandFamily":10,"command":10006,"data":"[9007199254740993,1,4]"})"},
                  {"GetTrainingHeroInfo", [] { HeroBuffer::GetTrainingHeroInfo(); },
                   R"({"commandFamily":10,"command":10007,"data":""})"},
                  {"GetTrainSelectionInfo", [] { HeroBuffer::GetTrainSelectionInfo(2); },
                   R"({"commandFamily":10,"command":10008,"data":"2"})"},
                  {"StartHeroTraining", [] { HeroBuffer::StartHeroTraining(2, 3); },
                   R"({"commandFamily":10,"command":10009,"data":"[2,3]"})"},
                  {"BuyTrainingSlot", [] { HeroBuffer::BuyTrainingSlot(); },
                   R"({"commandFamily":10,"command":10010,"data":""})"},
                  {"FinishTrainingInstant", [] { HeroBuffer::FinishTrainingInstant(2); },
                   R"({"commandFamily":10,"command":10011,"data":"2"})"},
                  {"DoneHeroTraining", [] { HeroBuffer::DoneHeroTraining(2); },
                   R"({"commandFamily":10,"command":10012,"data":"2"})"},
              });
}

// This table has no NONE case, since all three ids are both sent by the client and handled on
// arrival. 13002 is published as a record, while the other two queue popups.
TEST_F(ScienceRegistration, EveryCommandFindsItsRegistration) {
    const RegistrationCase cases[] = {
        {13000, Kind::POPUP,
         R"({"type":23,"startTabType":2,"scienceTabs":[{"tabType":2,"scienceList":[{"scienceId":1}]}],)"
         R"("currentUpgradedScience":{"scienceId":1,"remainTime":5000,"fullTime":10000}})",
         PopupOf<Science::ScienceInfoPopupView>(), "ab%localbundle%popup%1#ScienceInfo", nullptr},
        {13001, Kind::POPUP, R"({"type":37,"scienceView":{"scienceId":1,"researchPrice":{"stuffs":[]}}})",
         PopupOf<Science::ScienceUpgradePopupView>(), "ab%localbundle%popup%1#ScienceUpgrade", nullptr},
        {13002, Kind::RECORD, R"({"scienceType":3,"scienceId":8,"remainTime":9007199254740993})", nullptr, "",
         RecordOn<Science::ExtendedScienceView>(SCIENCE_COMMAND::RESEARCH,
                                                [](const Science::ExtendedScienceView& v) {
                                                    // scienceType 3 must map to HERO, the large
                                                    // remainTime must keep its last digit, and
                                                    // instantResearchPrice, absent from the payload,
                                                    // must stay empty.
                                                    return v.scienceType == Science::SCIENCE_TYPE::HERO &&
                                                           v.scienceId == 8 &&
                                                           v.remainTime == 9007199254740993 &&
                                                           !v.instantResearchPrice;
                                                })},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// Science types travel as numbers too: UNIT is 1, SCOUT 2, HERO 3 and UNKNOWN -1. A bool inside
// the array is written as the word true or false, not as 1 or 0.
TEST_F(ScienceRegistration, RequestEnvelopesAreExact) {
    using S = Science::SCIENCE_TYPE;
    // The last two cases share command 13002. Finishing the running research names no science: it
    // passes UNKNOWN and -1 with the flag set, which gives [-1,-1,true].
    CheckRequests(sent, {
                            {"GetScienceInfo", [] { ScienceBuffer::GetScienceInfo(S::SCOUT); },
                             R"({"commandFamily":13,"command":13000,"data":"2"})"},
                            {"GetSingleScienceInfo", [] { ScienceBuffer::GetSingleScienceInfo(S::UNIT, 7); },
                             R"({"commandFamily":13,"command":13001,"data":"[1,7]"})"},
                            {"MakeResearch", [] { ScienceBuffer::MakeResearch(S::HERO, 7, false); },
                             R"({"commandFamily":13,"command":13002,"data":"[3,7,false]"})"},
                            {"FinishRunning", [] { ScienceBuffer::MakeResearch(S::UNKNOWN, -1, true); },
                             R"({"commandFamily":13,"command":13002,"data":"[-1,-1,true]"})"},
                        });
}

}  // namespace
}  // namespace FamilyTests
