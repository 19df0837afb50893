// Battles on the province map, with the startup bundle's battle template: the bars and hit numbers of each
// strike, the rounds and the result, the clean-up that gives the defender back, and battles that cannot be
// placed whole, which leave nothing behind.
#include "tests/world/combat/CombatFixture.hpp"

#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/text/AbstractText.hpp"
#include "world/combat/BattleAnimationScript.hpp"
#include "world/combat/ProvinceArmiesScript.hpp"

namespace {

using namespace combattest;
using ProvinceAnimation::BattleAnimationScript;
using ProvinceAnimation::BattleAnimationView;

// A battle at (300, 400) with the attacker 20 to the left and the defender 20 to the right, both
// given as offsets from the battle. Its position carries no tracked id until a test sets one.
BattleAnimationView Battle(int rounds, std::int64_t defender = 42) {
    BattleAnimationView battle;
    battle.battlePosition = At(300, 400);
    battle.offenceView = Army(9);
    battle.offenceView->position = Point(-20, 0);
    ProvinceObjectView castle;
    castle.id = defender;
    castle.type = PROVINCE_OBJECT_TYPE::CASTLE;
    castle.position = Point(20, 0);
    battle.defenceView = castle;
    battle.movingArmyId = 9;
    battle.fullOffenceArmyAmount = 100;
    battle.fullDefenceArmyAmount = 1000;
    // Each round takes a tenth from either side, 100 of 1000 and 10 of 100, so three rounds leave
    // both bars at 0.7. The flag marks a critical hit.
    for (int i = 0; i < rounds; ++i) {
        battle.defenceArmyHits.push_back({100, false});
        battle.offenceArmyHits.push_back({10, false});
    }
    battle.isOffenceWin = true;
    return battle;
}

// Runs ProvinceArmiesScript against the fixture's map. A test pushes a battle as the client's
// message would bring it, finds the resulting script with Shown, and then either strikes by hand
// or lets frames run.
class BattleTest : public CombatFixture {
protected:
    // The base SetUp must come first, because it registers the component types and fills the
    // library that the battle template is loaded from.
    void SetUp() override {
        CombatFixture::SetUp();
        armies = managers->AddComponent<ProvinceAnimation::ProvinceArmiesScript>();
        armies->map = &map;
        armies->battleAnimPrefab = library->LoadTemplate("ProvinceBattle");
        ASSERT_TRUE(armies->battleAnimPrefab);
    }
    // The message carries a copy, so a test may go on changing its own battle afterwards.
    void Push(const BattleAnimationView& battle) {
        Messenger<std::shared_ptr<BattleAnimationView>>::Broadcast(WORLD_COMMAND::ARMIES_BATTLE,
                                                                    std::make_shared<BattleAnimationView>(battle));
    }
    // Looks through the container's direct children for the first one that carries the battle
    // script, passing over plain army objects. Gives null when no battle was placed.
    BattleAnimationScript* Shown() const {
        for (auto* child : map.container->children()) {
            if (auto* battle = child->GetComponent<BattleAnimationScript>()) {
                return battle;
            }
        }
        return nullptr;
    }
    static std::string Text(const engine::Ref<AbstractText>& text) { return text.Get()->text(); }

    ProvinceAnimation::ProvinceArmiesScript* armies = nullptr;
};

TEST_F(BattleTest, EachStrikeTakesTheServersShareOffTheBar) {
    struct Case {
        const char* name;
        std::int32_t total;
        std::int32_t hit;
        float bar;
        const char* text;
    };
    // The bar is 1 - hit/total kept within 0 and 1: 250 of 1000 leaves 0.75, 250 of 100 stops at
    // 0, and a hit of -50 would give 1.5 but stops at 1. A total of 0 leaves the bar full.
    const Case cases[] = {
        {"a quarter of the army", 1000, 250, 0.75f, "75%"},
        {"an army of no size", 0, 250, 1.0f, "100%"},
        {"more than the army", 100, 250, 0.0f, "0%"},
        {"a hit that heals", 100, -50, 1.0f, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = Battle(3);
        battle.fullDefenceArmyAmount = c.total;
        battle.fullOffenceArmyAmount = c.total;
        // Both sides lose the same share, but only the offence's hit is critical, so one pass
        // checks both colours.
        battle.defenceArmyHits[0] = {c.hit, false};
        battle.offenceArmyHits[0] = {c.hit, true};
        Push(battle);
        auto* shown = Shown();
        ASSERT_NE(shown, nullptr);
        // The strikes are called directly and no frame runs before the checks, so the bars show
        // just the first hit of each side.
        shown->OffenceStrike();
        shown->DefenceStrike();
        EXPECT_FLOAT_EQ(shown->defenceHP, c.bar);
        EXPECT_FLOAT_EQ(shown->defenceSlider.Get()->value(), c.bar);
        EXPECT_EQ(Text(shown->defenceSliderText), c.text);
        EXPECT_FLOAT_EQ(shown->offenceHP, c.bar);
        EXPECT_EQ(shown->defenceHitAmountText.Get()->text(), std::to_string(c.hit));
        EXPECT_EQ(shown->defenceHitAmountText.Get()->color().g, shown->defaultHitColor.g);
        EXPECT_EQ(shown->offenceHitAmountText.Get()->color().r, shown->critHitColor.r) << "a critical hit";
        // The object has to be gone before the next row, or Shown would find this battle again.
        // The frame run by Step completes the removal.
        engine::Object::Destroy(shown->gameObject());
        Step();
    }
}

TEST_F(BattleTest, RoundsPlayThenTheLoserGoesThenEverything) {
    map.Track(42, {500, 100}, PROVINCE_OBJECT_TYPE::STRIKE);
    auto battle = Battle(3);
    // With this id the battle stands at the tracked object, x 500, and not at the 300 given by
    // Battle. The armies' offsets then put them at 520 and 480.
    battle.battlePosition->id = 42;
    Push(battle);
    auto* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(map.tracked[42].object.Get()->activeSelf()) << "a strike target is hidden while it defends";
    EXPECT_EQ(map.battleIds, std::vector<std::int64_t>{42});
    EXPECT_TRUE(shown->offenceSlider.Get()->gameObject()->activeSelf());
    // These references turn null when their objects are destroyed, so the armies can still be
    // asked about after the battle that held them has gone.
    const engine::Ref<engine::SceneObject> attacker = shown->offenceScript;
    const engine::Ref<engine::SceneObject> defender = shown->defenceScript;
    // the defender stands at the tracked target plus its offset, the battle between both armies
    EXPECT_EQ(defender.Get()->transform().localPosition.x, 520.0f);
    EXPECT_EQ(attacker.Get()->transform().localPosition.x, 480.0f);
    EXPECT_EQ(shown->gameObject()->transform().localPosition.x, 500.0f);

    std::vector<int> roundsWithoutResult;
    // At most 600 frames, ten seconds of clock time, so a battle that never reaches its result
    // fails the checks below instead of looping forever.
    for (int frame = 0; frame < 600 && !shown->resultStarted(); ++frame) {
        // A round is noted only when it changes. Round 3 is missing from the list because the loop
        // stops as soon as the result has started.
        if (roundsWithoutResult.empty() || roundsWithoutResult.back() != shown->round) {
            roundsWithoutResult.push_back(shown->round);
        }
        Step();
    }
    EXPECT_EQ(roundsWithoutResult, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(shown->round, 3) << "the result starts at the end of the third round";
    EXPECT_EQ(shown->offenceHitId, 3);
    EXPECT_FLOAT_EQ(shown->defenceHP, 0.7f);
    RunSeconds(0.6);
    EXPECT_EQ(defender.Get(), nullptr) << "the loser is gone";
    EXPECT_NE(attacker.Get(), nullptr);
    // The battle object itself goes during this wait, so the script pointer must not be used after
    // it.
    RunSeconds(1.0 + 4.0 / 24.0 + 3.1);
    EXPECT_EQ(attacker.Get(), nullptr);
    EXPECT_EQ(map.Live(), 0u);
    EXPECT_TRUE(map.tracked[42].object.Get()->activeSelf()) << "the defender is back";
    EXPECT_TRUE(map.battleIds.empty());
}

// The result has to start while the message is being handled, since no frame runs between the push
// and the check. Both bars stay hidden, and the clean-up still empties the container.
TEST_F(BattleTest, AFastBattleShowsOnlyTheResult) {
    auto battle = Battle(3);
    battle.fast = true;
    Push(battle);
    auto* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->resultStarted());
    EXPECT_FALSE(shown->offenceSlider.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(shown->defenceSlider.Get()->gameObject()->activeSelf());
    RunSeconds(6.0);
    EXPECT_EQ(map.Live(), 0u);
}

TEST_F(BattleTest, ABattleThatCannotBePlacedWholeLeavesNothingBehind) {
    struct Case {
        const char* name;
        // Two rows damage the battle they are given. The other two leave it alone and change the
        // template on the armies script instead.
        std::function<void(BattleAnimationView&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"no defender", [](BattleAnimationView& b) { b.defenceView.reset(); }, "Null scripts!"},
        {"no attacker", [](BattleAnimationView& b) { b.offenceView.reset(); }, "Null scripts!"},
        {"no template", [this](BattleAnimationView&) { armies->battleAnimPrefab.reset(); }, "NULL anim prefab"},
        {"a template without the battle",
         [this](BattleAnimationView&) {
             // This template loads and makes an object, but one without the battle script. That
             // object must be removed again, which the empty container below proves.
             library->AddTemplate("Empty", R"({"name": "Empty", "transform": {}})");
             armies->battleAnimPrefab = library->LoadTemplate("Empty");
         },
         "did not make a battle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto battle = Battle(2);
        c.spoil(battle);
        Push(battle);
        Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, c.logged));
        EXPECT_EQ(map.Live(), 0u);
        EXPECT_TRUE(map.battleIds.empty()) << "shield changes of the defender must not wait";
        // Rows may have dropped or swapped the template, so the next one gets a good one back.
        armies->battleAnimPrefab = library->LoadTemplate("ProvinceBattle");
    }
}

// Nothing is tracked under 42, so the map refuses to show it and the error is logged. The id must
// leave the waiting list all the same, while 43 keeps its place.
TEST_F(BattleTest, GivingBackADefenderTheMapNoLongerHasStillEndsItsWait) {
    map.battleIds = {42, 43};
    armies->SetObjectActive(42, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR,
                             "Can`t set object active = True. Object with id: 42 not found in cache."));
    EXPECT_EQ(map.battleIds, std::vector<std::int64_t>{43});
}

}  // namespace
