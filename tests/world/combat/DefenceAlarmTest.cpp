// The defence alarm: lit while marches aimed at the player are on their way, dark once each has ended (in
// its battle, by a scout's time running out, or by a fresh list without it), and its bursts of sparks at the
// swords' emit times.
#include "tests/world/combat/CombatFixture.hpp"

#include "engine/animation/Armature.hpp"
#include "engine/animation/SkeletonData.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/combat/DefenceButtonScript.hpp"

#include <fstream>
#include <sstream>

namespace {

using namespace combattest;
using ProvinceAnimation::MovingArmyAnimationView;

// A file that cannot be opened gives an empty text and no error here, so a wrong path shows up
// only when SetUp parses the result.
std::string ReadSkeleton(const std::string& name) {
    std::ifstream file(std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "startup" / "skeletons" / (name + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts the alarm together by hand from swords, sparks and a button, then drives it with the same
// two messages the map uses: the list of marches and the start of a battle.
class DefenceAlarmTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        auto* object = engine::SceneObject::Create("Alarm");
        // Kept inactive while it is being built, so the script has its references and emit times
        // by the time the last line of SetUp switches the object on.
        object->SetActive(false);
        auto* swordsObject = engine::SceneObject::Create("Swords", object);
        swords = swordsObject->AddComponent<engine::Armature>();
        auto data = engine::SkeletonData::Parse("defence_swords", ReadSkeleton("defence_swords"),
                                                [](std::string_view) { return Frame("sword"); });
        ASSERT_TRUE(data);
        ASSERT_TRUE(swords->Build(data, "swords", 1.0f));
        sparks = engine::SceneObject::Create("Sparks", object)->AddComponent<engine::ParticleSystem>();
        button = engine::SceneObject::Create("Button", object)->AddComponent<SingleActionButton>();
        alarm = object->AddComponent<DefenceButtonScript>();
        alarm->swordsAnimation = swords;
        alarm->particle = sparks;
        alarm->button = button;
        // Seconds within a swing that lasts one second, so each swing should bring two bursts.
        alarm->emitTime = {0.2f, 0.8f};
        object->SetActive(true);
    }
    // Sends a complete list, not an addition: a march left out of it counts as ended, and an empty
    // list ends them all.
    void Marches(std::vector<MovingArmyAnimationView> list) {
        Messenger<std::shared_ptr<std::vector<MovingArmyAnimationView>>>::Broadcast(
            WORLD_COMMAND::ARMIES_MOVING, std::make_shared<std::vector<MovingArmyAnimationView>>(std::move(list)));
    }
    // Only the march's id is filled in. That is enough for the alarm, and no script that would
    // place the battle is added in this fixture.
    void BattleOf(std::int64_t marchId) {
        ProvinceAnimation::BattleAnimationView battle;
        battle.movingArmyId = marchId;
        Messenger<std::shared_ptr<ProvinceAnimation::BattleAnimationView>>::Broadcast(
            WORLD_COMMAND::ARMIES_BATTLE, std::make_shared<ProvinceAnimation::BattleAnimationView>(battle));
    }
    // The default of 60000 milliseconds is far longer than the tests here run, so such a march
    // does not end by its time.
    static MovingArmyAnimationView Incoming(std::int64_t id, PROVINCE_OBJECT_TYPE type = PROVINCE_OBJECT_TYPE::ARMY,
                                            std::int64_t timeLeft = 60000) {
        auto march = March(id, 0.0f, timeLeft, type);
        march.isUserTarget = true;
        return march;
    }
    // All three signs must agree. A false result needs just one of them off, which is why some
    // tests also check the swords by themselves.
    bool Lit() const {
        return alarm->animEnabled && button->interactable() && swords->gameObject()->activeSelf();
    }

    DefenceButtonScript* alarm = nullptr;
    engine::Armature* swords = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    SingleActionButton* button = nullptr;
};

TEST_F(DefenceAlarmTest, AsksForTheMarchesAndStaysDarkWithoutIncomingOnes) {
    // The command was sent when SetUp switched the alarm on, since no test step has run yet.
    ASSERT_FALSE(sent.all.empty());
    EXPECT_EQ(sent.all.back().command, static_cast<int>(WORLD_COMMAND::ARMIES_MOVING));
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(swords->gameObject()->activeSelf());
    // Neither a stranger's march nor the player's own is aimed at the player, so neither may light
    // the alarm.
    auto foreign = March(1, 0.0f, 60000);
    auto own = March(2, 0.0f, 60000);
    own.isUserOwner = true;
    Marches({foreign, own});
    EXPECT_FALSE(Lit());
}

TEST_F(DefenceAlarmTest, GoesDarkOnlyWhenEveryIncomingMarchHasEnded) {
    Marches({Incoming(1), Incoming(2)});
    EXPECT_TRUE(Lit());
    // If id 2 were stored twice, its single battle below would leave one copy behind and the alarm
    // would stay lit.
    Marches({Incoming(1), Incoming(2), Incoming(2)});
    EXPECT_EQ(alarm->armyIds, (std::vector<std::int64_t>{1, 2})) << "a repeated id counts once";
    BattleOf(1);
    EXPECT_TRUE(Lit());
    BattleOf(99);
    EXPECT_TRUE(Lit()) << "a battle of a march never listed changes nothing while one is left";
    BattleOf(2);
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(swords->gameObject()->activeSelf());
}

TEST_F(DefenceAlarmTest, GoesDarkForAttacksThatEndWithoutABattle) {
    // A scout brings no battle, so its 2000 milliseconds decide: the alarm is still lit after 1.9
    // seconds and dark after 2.1.
    Marches({Incoming(5, PROVINCE_OBJECT_TYPE::SCOUT, 2000)});
    EXPECT_TRUE(Lit());
    RunSeconds(1.9);
    EXPECT_TRUE(Lit());
    RunSeconds(0.2);
    EXPECT_FALSE(Lit()) << "the scout's time ran out";

    Marches({Incoming(6), Incoming(7)});
    EXPECT_TRUE(Lit());
    // March 6 drops out without a battle, but 7 is still on its way and keeps the alarm lit.
    Marches({Incoming(7)});
    EXPECT_TRUE(Lit());
    Marches({});
    EXPECT_FALSE(Lit()) << "a fresh list without the march";
}

TEST_F(DefenceAlarmTest, BurstsAtEachEmitTimeOfEverySwing) {
    Marches({Incoming(1)});
    // the uprise waits half a second and lasts half a second; the swing then loops a second long
    std::vector<double> bursts;
    int last = 0;
    // Four seconds, one of them for the uprise, leave about three swings with two bursts each;
    // four are enough to pass.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        // A burst is recognised by the particle count rising from one frame to the next.
        if (sparks->particleCount() > last) {
            bursts.push_back(engine::Time::time());
        }
        last = sparks->particleCount();
    }
    ASSERT_GE(bursts.size(), 4u);
    for (size_t i = 0; i < bursts.size(); ++i) {
        // Takes off the second of uprise and keeps the place within the swing: a burst at 2.8
        // seconds gives 0.8. The tolerance of 0.12 allows for frames not falling exactly on an
        // emit time.
        const double inSwing = std::fmod(bursts[i] - 1.0, 1.0);
        EXPECT_TRUE(std::fabs(inSwing - 0.2) <= 0.12 || std::fabs(inSwing - 0.8) <= 0.12) << bursts[i];
    }
    for (size_t i = 1; i < bursts.size(); ++i) {
        // Bursts should lie 0.6 apart within a swing and 0.4 from 0.8 to the next swing's 0.2, so
        // a gap of 0.3 or less means that one emit time fired twice.
        EXPECT_GT(bursts[i] - bursts[i - 1], 0.3) << "one burst per emit time";
    }

    // dark and lit again: still one emitter
    Marches({});
    Marches({Incoming(2)});
    // Starts from the present count, because sparks from the first lighting may still be alive.
    last = sparks->particleCount();
    int grew = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Step();
        if (sparks->particleCount() > last) {
            // A second emitter left over from the first lighting would add its own sparks to the
            // same burst and push the growth past this limit.
            EXPECT_LE(sparks->particleCount() - last, 15);
            ++grew;
        }
        last = sparks->particleCount();
    }
    EXPECT_GE(grew, 2);
}

}  // namespace
