// The equipment roll on its real template with the real popup queue: what each button keeps, the hero
// window asked back on the equipment tab, and the detail request left for it.
#include "HeroesFixture.hpp"
#include "base/hero/SelectEquipItemPopupScript.hpp"
#include "base/hero/SelectEquipItemPopupView.hpp"
#include "base/hero/StatInfoItemScript.hpp"

namespace HeroesTest {
namespace {

using Hero::HERO_FEAUTURE_TYPE;

// The item ids differ, 11 for the current item and 21 for the new one, so the last number of a
// request tells which was chosen. The stat counts differ too, two against three, so columns filled
// the wrong way round would be noticed.
std::shared_ptr<Hero::SelectEquipItemPopupView> RollView(bool needUpdateHero) {
    auto view = std::make_shared<Hero::SelectEquipItemPopupView>();
    view->currentEquipItem = Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, 11);
    view->newEquipItem = Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, 21);
    view->currentStats = {Stat("Attack", "10", "5"), Stat("Defence", "4")};
    view->newStats = {Stat("Attack", "14"), Stat("Defence", "12.5%"), Stat("Speed", "2")};
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    gold.value = 150;
    view->compensation = gold;
    // When set, taking the new item also asks for the hero window again, with [7,2] for hero 7 and
    // tab 2.
    view->needUpdateHero = needUpdateHero;
    return view;
}

class SelectEquipItemTest : public HeroesFixture {
protected:
    // Reports a missing window with the log but still returns null, so callers assert before going
    // on.
    Hero::SelectEquipItemPopupScript* Open(std::shared_ptr<Hero::SelectEquipItemPopupView> view) {
        auto* popup = Show<Hero::SelectEquipItemPopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
};

TEST_F(SelectEquipItemTest, ShowsBothItemsTheirStatsAndTheCompensation) {
    auto* popup = Open(RollView(false));
    ASSERT_NE(popup, nullptr);
    // The compensation of 150 gold is shown with a plus sign, as something the player receives.
    EXPECT_EQ(popup->currentBtnPriceText->text(), "+150");
    EXPECT_EQ(popup->currentItemScript->nameText->text(), "Item 11");
    EXPECT_EQ(popup->newItemScript->nameText->text(), "Item 21");
    ASSERT_EQ(popup->currentInfoTransform->childCount(), 2u);
    ASSERT_EQ(popup->newInfoTransform->childCount(), 3u);
    auto* line = popup->newInfoTransform->GetChild(1)->GetComponent<StatInfoItemScript>();
    EXPECT_EQ(line->amountText->text(), "12.5%");
    // the plain form shows no change
    EXPECT_EQ(
        popup->currentInfoTransform->GetChild(0)->GetComponent<StatInfoItemScript>()->amountDelta->text(),
        "");
}

TEST_F(SelectEquipItemTest, EveryButtonSendsItsChoiceAndLeavesTheDetailForTheHeroWindow) {
    struct Case {
        const char* name;
        // A pointer to a member, so one loop can press a different button on the popup opened in
        // each round.
        engine::Ref<SingleActionButton> Hero::SelectEquipItemPopupScript::*button;
        bool update;
        std::vector<Sent> requests;
        // The payload expected from the stored detail action, which must name the same item as the
        // choice just sent.
        const char* detail;
    } cases[] = {
        {"keep",
         &Hero::SelectEquipItemPopupScript::currentButton,
         false,
         {{10, 10006, "[7,1,11]"}},
         "[7,1,11]"},
        {"close", &Hero::SelectEquipItemPopupScript::closeBtn, false, {{10, 10006, "[7,1,11]"}}, "[7,1,11]"},
        {"background",
         &Hero::SelectEquipItemPopupScript::parentBtn,
         false,
         {{10, 10006, "[7,1,11]"}},
         "[7,1,11]"},
        {"take",
         &Hero::SelectEquipItemPopupScript::newButton,
         true,
         {{10, 10006, "[7,1,21]"}, {10, 10001, "[7,2]"}},
         "[7,1,21]"},
    };
    for (const auto& c : cases) {
        auto* popup = Open(RollView(c.update));
        ASSERT_NE(popup, nullptr);
        // Clears what the opening sent. The list compared after the press then holds the choice,
        // followed by the hero request where update is set.
        Requests();
        Press(popup->*c.button);
        Settle();
        EXPECT_EQ(Requests(), c.requests) << c.name;
        EXPECT_EQ(OnShow<Hero::SelectEquipItemPopupScript>(), nullptr) << c.name;
        // Taking the action out also leaves the store empty for the next case.
        auto detail = DataScript::GetAction("GET_FEATURE_INFO", true);
        ASSERT_TRUE(detail) << c.name;
        // Running it here plays the part of the hero window. The 10002 request goes out only now,
        // as it was not among the requests checked above.
        detail();
        EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, c.detail}})) << c.name;
    }
}

TEST_F(SelectEquipItemTest, TheBackKeyClosesWithoutAChoice) {
    // With the update flag set, a wrongly handled back key could send the choice and the hero
    // request. The empty list rules out both.
    auto* popup = Open(RollView(true));
    ASSERT_NE(popup, nullptr);
    Requests();
    popup->OnBackButton();
    Settle();
    EXPECT_TRUE(Requests().empty());
    // No choice was made, so no detail request may wait for the next hero window either.
    EXPECT_FALSE(DataScript::GetAction("GET_FEATURE_INFO", false));
}

}  // namespace
}  // namespace HeroesTest
