// Marches on the province map: where a march is drawn and how it moves and leaves, the points it starts and
// ends at, one object per army id however often the list repeats it, and its removal by its battle.
#include "tests/world/combat/CombatFixture.hpp"

#include "world/combat/ArmyMovingAnimationScript.hpp"
#include "world/combat/ProvinceArmiesScript.hpp"

#include "engine/world2d/LineRenderer.hpp"

#include <limits>

namespace {

using namespace combattest;
using ProvinceAnimation::ArmyMovingAnimationScript;
using ProvinceAnimation::MovingArmyAnimationView;

// Sends march records to the armies script as broadcast messages and checks what it draws on the
// fixture's map. Each test pushes a list, lets time pass with Step or RunSeconds, and then looks a
// march up again by its army id. The base fixture is set up first because the script is added to
// its managers object, and the map has to be attached before the first list arrives. The map
// counts created and live objects and keeps the tap handlers by object name.
class MarchTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        armies = managers->AddComponent<ProvinceAnimation::ProvinceArmiesScript>();
        armies->map = &map;
        armies->userActionSound = MakeClip("march", 0.2);
    }
    void Push(std::vector<MovingArmyAnimationView> list) {
        Messenger<std::shared_ptr<std::vector<MovingArmyAnimationView>>>::Broadcast(
            WORLD_COMMAND::ARMIES_MOVING, std::make_shared<std::vector<MovingArmyAnimationView>>(std::move(list)));
    }
    // A march that is gone gives NaN, which is near no number, so a position check on it fails
    // with a readable message instead of following a null pointer.
    float X(std::int64_t id) const {
        auto* march = armies->GetMarch(id);
        return march ? march->gameObject()->transform().localPosition.x : std::numeric_limits<float>::quiet_NaN();
    }

    ProvinceAnimation::ProvinceArmiesScript* armies = nullptr;
};

// The track runs from x 0 to x 400. Progress 0.25 with 3000 ms left starts at 100, has covered
// half of the remaining 300 units after 1.5 s (x 250) and arrives after 3 s. An army is then
// removed at 4 s, a scout at 3 s. Progress is brought into 0 to 1 first: 7 counts as 1, and NaN
// counts as 0.
struct MoveCase {
    const char* name;
    float progress;
    std::int64_t timeLeft;
    PROVINCE_OBJECT_TYPE type;
    float startX;     // where it is drawn
    float halfwayX;   // after half the time left
    double goneAfter; // seconds after which it is removed (it still stands just before)
};

TEST_F(MarchTest, MovesFromItsProgressToTheTargetAndLeaves) {
    const MoveCase cases[] = {
        {"army a quarter along", 0.25f, 3000, PROVINCE_OBJECT_TYPE::ARMY, 100.0f, 250.0f, 4.0},
        {"scout a quarter along", 0.25f, 3000, PROVINCE_OBJECT_TYPE::SCOUT, 100.0f, 250.0f, 3.0},
        {"army already there", 1.0f, 3000, PROVINCE_OBJECT_TYPE::ARMY, 400.0f, 400.0f, 4.0},
        {"progress that is no number", std::numeric_limits<float>::quiet_NaN(), 2000,
         PROVINCE_OBJECT_TYPE::ARMY, 0.0f, 200.0f, 3.0},
        {"progress past the end", 7.0f, 2000, PROVINCE_OBJECT_TYPE::ARMY, 400.0f, 400.0f, 3.0},
    };
    // The id grows across both passes, 101 to 110, so no case can meet the march of an earlier one
    // and be taken for its update.
    std::int64_t id = 100;
    for (const bool withText : {true, false}) {
    // The countdown text is optional: movement and removal must keep the same times without it.
    map.noTimerText = !withText;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (withText ? "" : ", without a countdown text"));
        ++id;
        Push({March(id, c.progress, c.timeLeft, c.type)});
        EXPECT_NEAR(X(id), c.startX, 0.5f);
        RunSeconds(static_cast<double>(c.timeLeft) / 2000.0);
        // The tolerance allows for time passing in steps: the fastest case covers 400 units in 2
        // s, so 6 units are 0.03 s of walking.
        EXPECT_NEAR(X(id), c.halfwayX, 6.0f);
        // Stops 0.1 s before the removal. For the first case that is 4.0 - 1.5 - 0.1 = 2.4 s more,
        // or 3.9 s in all; the 0.2 s further down then crosses the limit.
        RunSeconds(c.goneAfter - static_cast<double>(c.timeLeft) / 2000.0 - 0.1);
        ASSERT_NE(armies->GetMarch(id), nullptr) << "still on the map just before its removal";
        // A scout has no waiting time, so 0.1 s before its removal it is still walking and not yet
        // at 400.
        if (c.type == PROVINCE_OBJECT_TYPE::ARMY) {
            EXPECT_NEAR(X(id), 400.0f, 0.5f) << "an army waits a second at its target";
        }
        RunSeconds(0.2);
        EXPECT_EQ(armies->GetMarch(id), nullptr);
    }
    }
    // Forgetting the id is not enough: the drawn objects of all ten marches must be gone from the
    // map too.
    EXPECT_EQ(map.Live(), 0u);
}

TEST_F(MarchTest, StartsAtATrackedObjectOrAtItsOwnPoint) {
    map.Track(5, {50, 60}, PROVINCE_OBJECT_TYPE::CASTLE);
    auto march = March(1, 0.0f, 10000);
    march.startPosition = At(7, 8, 5);    // tracked: its drawn spot
    march.targetPosition = At(90, 80, 6); // an id the map does not have: its own point, not shifted
    Push({march});
    auto* drawn = armies->GetMarch(1);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->startPosition.x, 50.0f);
    EXPECT_EQ(drawn->startPosition.y, 60.0f);
    EXPECT_EQ(drawn->targetPosition.x, 90.0f);
    EXPECT_EQ(drawn->targetPosition.y, 80.0f);
    // The march keeps its points in map coordinates while the line holds world ones. The map lies
    // 1000 further along x, so 50 becomes 1050 and 90 becomes 1090.
    auto* line = drawn->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0).x, 1050.0f) << "the track is drawn in world space";
    EXPECT_EQ(line->GetPosition(1).x, 1090.0f);
    EXPECT_EQ(line->sortingLayerName(), "Prov_Object_Line");
}

TEST_F(MarchTest, RecordsWithoutArmyOrPointsAreLoggedAndSkipped) {
    auto noArmy = March(1, 0.5f, 1000);
    noArmy.armyView.reset();
    auto noStart = March(2, 0.5f, 1000);
    noStart.startPosition.reset();
    auto noTarget = March(3, 0.5f, 1000);
    noTarget.targetPosition.reset();
    // The whole record comes last, so it is drawn only if the three broken ones before it do not
    // end the loop over the list.
    Push({noArmy, noStart, noTarget, March(4, 0.5f, 1000)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Null view"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get start point!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t get target point!"));
    EXPECT_EQ(map.created, 1) << "only the whole record is drawn";
    EXPECT_NE(armies->GetMarch(4), nullptr);
    // When the map gives no object, no march may be stored under the id. March 4 has nearly all of
    // its second left, so it is the one live object after the step.
    map.failCreate = true;
    Push({March(5, 0.5f, 1000)});
    EXPECT_EQ(armies->GetMarch(5), nullptr);
    Step();
    EXPECT_EQ(map.Live(), 1u);
}

TEST_F(MarchTest, ARepeatedListUpdatesTheMarchInPlace) {
    auto own = March(9, 0.0f, 4000);
    own.isUserOwner = true;
    Push({own});
    auto* first = armies->GetMarch(9);
    ASSERT_NE(first, nullptr);
    // The name is kept from before the update, to see at the end whether the countdown under that
    // name still runs.
    const std::string timer = first->TimerName();
    RunSeconds(1.0);
    own.movingProgress = 0.5f;
    own.timeLeft = 1000;
    // The same update is sent twice: neither copy may create an object, play the sound again or
    // start the march from its beginning.
    Push({own});
    Push({own});
    Step();
    EXPECT_EQ(armies->GetMarch(9), first) << "the same march, moved on";
    EXPECT_EQ(map.created, 1);
    EXPECT_EQ(map.Live(), 1u);
    EXPECT_EQ(PlayedCount(), 1u) << "the player's march sounds when it first appears";
    EXPECT_NEAR(X(9), 200.0f, 6.0f);
    // The new time is 1 s, so 1.05 s is just past arrival and still within the army's one-second
    // wait. On the old 4 s the march would be only about halfway.
    RunSeconds(1.05);
    EXPECT_NEAR(X(9), 400.0f, 0.5f) << "it arrives on the new time, not the old one";
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(timer));
}

TEST_F(MarchTest, ItsBattleRemovesTheMarchAndItsCountdownAtOnce) {
    // With a minute left, neither march can leave by arriving, so only the battle can explain a
    // removal.
    Push({March(11, 0.1f, 60000), March(12, 0.1f, 60000)});
    // The name has to be read now, because the march it belongs to no longer exists after the
    // battle message.
    const std::string timer = armies->GetMarch(11)->TimerName();
    ProvinceAnimation::BattleAnimationView battle;
    battle.movingArmyId = 11;
    Messenger<std::shared_ptr<ProvinceAnimation::BattleAnimationView>>::Broadcast(
        WORLD_COMMAND::ARMIES_BATTLE, std::make_shared<ProvinceAnimation::BattleAnimationView>(battle));
    Step();
    EXPECT_EQ(armies->GetMarch(11), nullptr);
    EXPECT_NE(armies->GetMarch(12), nullptr);
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(timer)) << "no countdown left behind";
    EXPECT_EQ(armies->marchCount(), 1u);
    Push({March(11, 0.5f, 60000)});
    EXPECT_NE(armies->GetMarch(11), nullptr) << "a later march of that army is drawn anew";
}

TEST_F(MarchTest, OnlyForeignTracksToggleOnTap) {
    struct Case {
        const char* name;
        bool own;
        bool target;
        bool shown;
        bool shownAfterTap;
    };
    const Case cases[] = {
        {"the player's own", true, false, true, true},
        {"aimed at the player", false, true, true, true},
        {"someone else's", false, false, false, true},
    };
    std::int64_t id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto march = March(++id, 0.0f, 60000);
        march.isUserOwner = c.own;
        march.isUserTarget = c.target;
        Push({march});
        // The renderer is fetched once and reread after each tap: a tap switches the same line on
        // or off and does not build a new one.
        auto* line = armies->GetMarch(id)->lineRenderer.Get();
        EXPECT_EQ(line->enabled(), c.shown);
        // Handlers are stored under "Army" and the id, so the first case is tapped as Army21.
        map.clicks["Army" + std::to_string(id)]();
        EXPECT_EQ(line->enabled(), c.shownAfterTap);
        map.clicks["Army" + std::to_string(id)]();
        EXPECT_EQ(line->enabled(), c.shown);
    }
}

}  // namespace
