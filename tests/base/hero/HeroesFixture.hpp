/*
 * Gives the hero window tests a ready popup environment and sample records. SetUp registers the
 * hero components, lets the base fixture build its world and then loads the English texts that the
 * tests compare labels with. A test builds its views with MakeHero, Stat and Feature, works the
 * widgets through Press and Shown, and reads what was sent through Requests. Stored DataScript
 * actions are reached statically and not through the fixture, so TearDown takes out the two keys
 * these tests use.
 */
#pragma once
// The popup fixture of the base with the hero windows' components and texts, the hero records the tests
// build on, and the requests of the HERO and ARMY families (the queue's own statistics left out).
#include "../BaseTestSupport.hpp"
#include "../popups/BuildingPopupsFixture.hpp"
#include "base/hero/HeroComponentTypes.hpp"
#include "base/hero/HeroFeaturesView.hpp"
#include "base/hero/HeroStatView.hpp"
#include "base/hero/HeroView.hpp"
#include "core/state/DataScript.hpp"
#include "engine/platform/Localization.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace HeroesTest {

using BuildingPopupsTest::Sent;

class HeroesFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    // Registration comes first, so the hero component types are known before the base fixture or a
    // test builds anything from a template.
    void SetUp() override {
        HeroComponentTypes::Register();
        BuildingPopupsFixture::SetUp();
        // Expected labels depend on these strings: "Success: " in front of a chance of 62.5 gives
        // "Success: 62.5%".
        engine::Localization::Instance().LoadFromText(R"({"EN": {
            "GENERAL_LEVEL": "Level", "GENERAL_CRITICAL_CHANCE": "Chance", "GENERAL_CRITICAL_POWER": "Power",
            "GENERAL_ACTION_UPGRADE_LEVEL": "Level up", "GENERAL_LACK_OF_RESOURCES": "Not enough",
            "GENERAL_PRICE": "Price", "GENERAL_REQUIEREMENTS": "Requirements",
            "GENERAL_SUCCESS_PERCENTS": "Success: ", "GENERAL_FIND": "Find", "GENERAL_AVAILABLE": "Available",
            "GENERAL_DONE": "Done", "GENERAL_REQUERED": "Required", "GENERAL_SKILL_LEVEL": "Skill ",
            "POPUP_HEROES_SELECTION_HERO_LEVEL": "hero level", "HERO_BUILDING_REQUIREMENT": "{0} of level {1}"}})");
    }
    void TearDown() override {
        // Passing true takes the action out of the store, so one left behind by a test that
        // stopped early cannot run in the next test.
        for (const char* key : {"SET_ATTACK_ARMY", "GET_FEATURE_INFO"}) {
            DataScript::GetAction(key, true);
        }
        BuildingPopupsFixture::TearDown();
    }

    // The HERO and ARMY requests sent since the last call.
    std::vector<Sent> Requests() {
        // TakeSent empties the record, so a call whose result is ignored sets a fresh starting
        // point. Requests of other families are dropped along with it.
        std::vector<Sent> out;
        for (const auto& s : TakeSent()) {
            if (s.family == 10 || s.family == 12) {
                out.push_back(s);
            }
        }
        return out;
    }
    static void Press(const engine::Ref<SingleActionButton>& button) { button->InvokeAction(); }
    // A null reference counts as not shown. The whole parent chain matters: an object active by
    // itself under an inactive parent is not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
};

// The parameters start with desc while the record starts with value and delta. All are strings, so
// a swapped pair would still compile.
inline HeroStatView Stat(const std::string& desc, const std::string& value, const std::string& delta = "") {
    return HeroStatView{value, delta, desc, "ab%files/%ui%1#stat_" + desc};
}

inline HeroView MakeHero(std::int32_t id, std::int32_t level = 3, std::vector<HeroStatView> stats = {}) {
    HeroView hero;
    hero.heroId = id;
    hero.level = level;
    hero.name = "Hero " + std::to_string(id);
    hero.url = "ab%files/%heroes%1#hero_" + std::to_string(id);
    hero.backgroundUrl = "ab%files/%heroes%1#back";
    hero.stats = std::move(stats);
    return hero;
}

// The default hero 7 and the item id come back in the requests: equipment item 11 is asked for as
// [7,1,11]. The values 2 and 10 leave room for an upgrade and show as "2/10".
inline Hero::HeroFeaturesView Feature(Hero::HERO_FEAUTURE_TYPE type, std::int32_t itemId,
                                      std::int64_t heroId = 7) {
    Hero::HeroFeaturesView feature;
    feature.featureTypeId = type;
    feature.heroId = heroId;
    feature.featureItemId = itemId;
    feature.backgroundUrl = "ab%files/%heroes%1#frame";
    feature.typeUrl = "ab%files/%heroes%1#kind";
    feature.mainUrl = "ab%files/%heroes%1#item_" + std::to_string(itemId);
    feature.currentValue = 2;
    feature.maxValue = 10;
    feature.starsAmount = 3;
    feature.name = "Item " + std::to_string(itemId);
    return feature;
}

}  // namespace HeroesTest
