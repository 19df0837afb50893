// The hero info window on its real template with the real popup queue: the crit bubble, the level-up
// button and its block, the level-up animation, the tabs and a view shown a second time.
#include "HeroesFixture.hpp"
#include "base/base/RequirementsGroupScript.hpp"
#include "base/hero/HeroInfoPopupScript.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroInfoStatItemScript.hpp"
#include "base/hero/HeroesListPopupScript.hpp"
#include "base/hero/HeroesListPopupView.hpp"
#include "engine/animation/Animator.hpp"

#include <algorithm>

namespace HeroesTest {
namespace {

using Hero::HERO_ANIMATION;
using Hero::HERO_FEAUTURE_TYPE;

// Shows hero info views on the real queue and follows how the window reacts to presses, to newer
// views and to animation time. InfoView builds a complete view of hero 7 that the tests then
// alter: Attack is 100 plus the level, so level 3 reads 103 and level 4 reads 104, while Defence
// stays at 50 and the price of 500 wood is covered by 900. Showing another view while the window
// is open updates the same popup, so pointers taken from Open stay in use across those steps.
std::shared_ptr<Hero::HeroInfoPopupView> InfoView(std::int32_t level = 3, std::int32_t tab = 0) {
    auto view = std::make_shared<Hero::HeroInfoPopupView>();
    view->heroView = MakeHero(7, level, {Stat("Attack", std::to_string(100 + level)), Stat("Defence", "50")});
    StuffKitView price;
    price.stuffs = {BuildingPopupsTest::Resource("WOOD", 500, 900)};
    view->levelUpRequierments = price;
    Hero::HeroInfoCritView crit;
    crit.currentLevel = 2;
    crit.maxLevel = 5;
    crit.currentLevelChance = 2.5f;
    crit.currentLevelPower = 150;
    crit.nextLevelChance = 3;
    crit.nextLevelPower = 175.5f;
    view->critInfo = crit;
    view->talentsView = {Feature(HERO_FEAUTURE_TYPE::TALENT, 1), Feature(HERO_FEAUTURE_TYPE::TALENT, 2)};
    view->equipView = {Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, 11)};
    view->openTabId = tab;
    return view;
}

class HeroInfoTest : public HeroesFixture {
protected:
    // A null popup is reported here with the log but does not end the test, so callers need their
    // own ASSERT_NE before calling Group or StatRow, which dereference it.
    Hero::HeroInfoPopupScript* Open(std::shared_ptr<Hero::HeroInfoPopupView> view) {
        auto* popup = Show<Hero::HeroInfoPopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    static Hero::HeroInfoPopupHeroGroupScript& Group(Hero::HeroInfoPopupScript* popup) {
        return *popup->heroGroupScript.Get();
    }
    // Looks the row up in the container on every call. Call it again after a new view instead of
    // keeping the pointer, because a view with other stats rebuilds the rows.
    static Hero::HeroInfoStatItemAnimatedScript* StatRow(Hero::HeroInfoPopupScript* popup, size_t i) {
        return Group(popup)
            .statsInfoContainer->GetChild(i)
            ->GetComponent<Hero::HeroInfoStatItemAnimatedScript>();
    }
};

TEST_F(HeroInfoTest, TheCritBubbleTellsTheLevelAndBothSteps) {
    auto* popup = Open(InfoView());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->critBubbleLevelHeaderText->text(), "Level 2/5");
    EXPECT_EQ(popup->critBubbleCurrentLevelinfo->text(), "Chance: 2.5%\nPower: 150%");
    // Whole numbers print without decimals and others keep theirs: 3 gives "3%", 175.5 gives
    // "175.5%".
    EXPECT_EQ(popup->critBubbleNextLevelinfo->text(), "Chance: 3%\nPower: 175.5%");
    // the two bubbles take turns; the back key hides the one on show first
    Press(popup->critInfoButton);
    EXPECT_TRUE(Shown(popup->critInfoBubbleGO));
    Press(popup->infoButton);
    EXPECT_FALSE(Shown(popup->critInfoBubbleGO));
    EXPECT_TRUE(Shown(popup->infoBubbleGO));
    popup->OnBackButton();
    EXPECT_FALSE(Shown(popup->infoBubbleGO));
    EXPECT_EQ(OnShow<Hero::HeroInfoPopupScript>(), popup);

    // at the last level the next step keeps the template's text
    auto last = InfoView();
    last->critInfo->currentLevel = 5;
    // Overwrites the text that the first view filled in. The new view still carries next-level
    // numbers, so the mark survives only if the script skips this text when the current level
    // equals the maximum of 5.
    popup->critBubbleNextLevelinfo->SetText("template");
    Show<Hero::HeroInfoPopupScript>(last);
    EXPECT_EQ(popup->critBubbleNextLevelinfo->text(), "template");
}

TEST_F(HeroInfoTest, TheLevelUpButtonFollowsThePriceAndTheBuilding) {
    // Too little wood changes the text but leaves the button pressable, while a missing building
    // also disables and grays it even though 900 wood covers the price. Without a price there is
    // no next level, and both the button and the requirements are hidden.
    struct Case {
        const char* name;
        bool price;
        std::int64_t owned;
        bool building;
        bool shown, interactable;
        const char* text;
        bool gray;
    } cases[] = {
        {"affordable", true, 900, false, true, true, "Level up", false},
        {"short of wood", true, 100, false, true, true, "Not enough", false},
        {"building first", true, 900, true, true, false, "Not enough", true},
        {"last level", false, 0, false, false, false, "", false},
    };
    for (const auto& c : cases) {
        auto view = InfoView();
        // The max field holds the amount owned, set against the price of 500. This has to come
        // before the reset below, as the price must not be dereferenced once it is empty.
        view->levelUpRequierments->stuffs[0].max = c.owned;
        if (!c.price) {
            view->levelUpRequierments.reset();
        }
        if (c.building) {
            RequieredBuildingView building;
            building.url = "ab%files/%common%1#building_hall";
            view->buildingRequierment = building;
        }
        auto* popup = Open(view);
        ASSERT_NE(popup, nullptr);
        auto& group = Group(popup);
        EXPECT_EQ(Shown(group.levelUpButton), c.shown) << c.name;
        EXPECT_EQ(Shown(group.requirementsScript), c.shown) << c.name;
        // A hidden button has no state worth comparing, so the last-level case ends with the two
        // visibility checks.
        if (c.shown) {
            EXPECT_EQ(group.levelUpButton->interactable(), c.interactable) << c.name;
            EXPECT_EQ(group.levelUpButtonText->text(), c.text) << c.name;
            EXPECT_EQ(group.levelUpButtonText->color(), c.gray ? group.grayColor : group.nearWhiteColor)
                << c.name;
        }
        // Closes the window between cases so that each one opens afresh instead of updating the
        // popup of the case before, whose state could hide a fault.
        popup->ClosePopup();
        Settle();
    }
}

TEST_F(HeroInfoTest, ALevelUpIsSentOnceUntilTheNextViewLiftsTheBlock) {
    auto* popup = Open(InfoView());
    ASSERT_NE(popup, nullptr);
    Requests();
    Press(Group(popup).levelUpButton);
    Press(Group(popup).levelUpButton);
    // Two presses, one request: the first press blocks the button at once, without waiting for an
    // answer. The data is the hero id.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10003, "7"}}));
    EXPECT_FALSE(Group(popup).levelUpButton->interactable());

    // the server refused: its view plays no level-up, and the button works again
    Show<Hero::HeroInfoPopupScript>(InfoView());
    // InfoView sets no LEVEL_UP animation, so the block is lifted as soon as the view is shown.
    // With that animation it would last until the animation ends, as the next test checks.
    EXPECT_TRUE(Group(popup).levelUpButton->interactable());
    Requests();
    Press(Group(popup).levelUpButton);
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10003, "7"}}));
}

TEST_F(HeroInfoTest, TheLevelUpAnimationShowsTheNewLevelAndStatsAtItsEvents) {
    auto* popup = Open(InfoView(3));
    ASSERT_NE(popup, nullptr);
    auto& group = Group(popup);
    EXPECT_EQ(group.levelValueBackText->text(), "3");
    EXPECT_EQ(StatRow(popup, 0)->valueText->text(), "103");
    // Blocks the button as in real play, so the check at the end shows that the animation's end
    // lifts the block.
    Press(group.levelUpButton);

    auto up = InfoView(4);
    up->animation = HERO_ANIMATION::LEVEL_UP;
    Show<Hero::HeroInfoPopupScript>(up);
    // The script clears the field in the shared view itself, so the same view cannot play the
    // level-up a second time.
    EXPECT_EQ(up->animation, HERO_ANIMATION::NONE);
    EXPECT_EQ(group.levelValueText->text(), "4");
    // Old and new values are on show together for now: the front text already has the new level
    // while the back text keeps 3, and the row holds 103 beside 104. The old ones are replaced
    // only when the animation's events fire.
    EXPECT_EQ(group.levelValueBackText->text(), "3");
    EXPECT_EQ(StatRow(popup, 0)->valueText->text(), "103");
    EXPECT_EQ(StatRow(popup, 0)->newValue->text(), "104");
    EXPECT_FALSE(group.levelUpButton->interactable());
    EXPECT_EQ(group.GetComponent<engine::Animator>()->currentState(), "LevelUp");

    basetest::RunSeconds(*clock, 0.5);  // ShowNewStats
    EXPECT_EQ(group.levelValueBackText->text(), "4");
    // Together with the half second above this makes 1.2 seconds of animation. The order matters:
    // the back level changes at the first event, the rows and the button only by this later point.
    basetest::RunSeconds(*clock, 0.7);  // the rows' HidedOldValue, then EndLevelUpAnim
    EXPECT_EQ(StatRow(popup, 0)->valueText->text(), "104");
    EXPECT_TRUE(group.levelUpButton->interactable());

    // the animation was used up: the talents tab plays no hammer
    Press(popup->tabScript->buttons.at(1)->buttonComponent);
    EXPECT_FALSE(popup->talentsAndEquipScript->equipmentAnimator->wait);
}

TEST_F(HeroInfoTest, OtherStatsThanTheRowsShowRebuildTheRows) {
    auto* popup = Open(InfoView());
    ASSERT_NE(popup, nullptr);
    auto other = InfoView();
    // The number of stats stays at two and only the first name changes, so comparing counts alone
    // would not be enough to notice that the rows no longer fit.
    other->heroView->stats = {Stat("Speed", "9"), Stat("Defence", "51")};
    Show<Hero::HeroInfoPopupScript>(other);
    Frame();
    auto& container = *Group(popup).statsInfoContainer.Get();
    // Exactly two children means that the old rows are gone; rows added beside them would make
    // four. The frame before this gives the removal time to happen.
    ASSERT_EQ(container.childCount(), 2u);
    EXPECT_EQ(StatRow(popup, 0)->descriptionText->text(), "Speed:");
    EXPECT_EQ(StatRow(popup, 0)->valueText->text(), "9");
    EXPECT_EQ(StatRow(popup, 1)->valueText->text(), "51");
}

TEST_F(HeroInfoTest, TabsShowTheirGroupAndATabWithoutDataClosesTheWindow) {
    // Tab 2 is the equipment list, opened directly by the view and not by a press.
    auto* popup = Open(InfoView(3, 2));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->talentsAndEquipGroup));
    EXPECT_FALSE(Shown(popup->heroGroup));
    // the equipment list asks the first item's detail
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, "[7,1,11]"}}));

    Press(popup->tabScript->buttons.at(0)->buttonComponent);
    EXPECT_TRUE(Shown(popup->heroGroup));
    // A tab press writes the choice back into the view, which is how a view shown again later
    // knows its last tab.
    EXPECT_EQ(popup->currentView->openTabId, 0);

    auto noTalents = InfoView();
    // The window still opens, because it starts on the hero tab, which has its data. Only the
    // press on the talents tab meets the empty list, logs it and closes the whole window.
    noTalents->talentsView.clear();
    Show<Hero::HeroInfoPopupScript>(noTalents);
    Press(popup->tabScript->buttons.at(1)->buttonComponent);
    Settle();
    EXPECT_NE(LogText().find("Null data"), std::string::npos);
    EXPECT_EQ(OnShow<Hero::HeroInfoPopupScript>(), nullptr);
}

TEST_F(HeroInfoTest, TheSameViewShownAgainAsksForFreshDataOnItsLastTab) {
    auto view = InfoView(3, 1);
    auto* popup = Open(view);
    ASSERT_NE(popup, nullptr);
    // The first showing marks the view as used. The second passes the same pointer, so the script
    // can tell that its data may be out of date and asks for hero 7 on tab 1 again.
    EXPECT_TRUE(view->oldView);
    Requests();
    Show<Hero::HeroInfoPopupScript>(view);
    const auto sent = Requests();
    // Searches the batch instead of comparing all of it, since showing a tab can send requests of
    // its own, such as the one for the first item's detail.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Sent{10, 10001, "[7,1]"}), sent.end());
}

TEST_F(HeroInfoTest, BackAsksForTheListAndCloseEmptiesTheQueue) {
    auto* popup = Open(InfoView());
    ASSERT_NE(popup, nullptr);
    Requests();
    Press(popup->backBtn);
    // Back both asks for the list and closes the window; the list itself would come with the
    // server's answer, so nothing is on show afterwards.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10000, "0"}}));
    Settle();
    EXPECT_EQ(OnShow<Hero::HeroInfoPopupScript>(), nullptr);

    auto* again = Open(InfoView());
    ASSERT_NE(again, nullptr);
    // a list waiting behind the window is dropped with it
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE,
                                                     std::make_shared<Hero::HeroesListPopupView>());
    Settle();
    // The list stays in the queue while this window is open. Without this check the test could
    // pass with a list that had never been waiting.
    EXPECT_EQ(OnShow<Hero::HeroInfoPopupScript>(), again);
    Press(again->parentBtn);
    Settle();
    Settle();
    // Settling twice gives a list left in the queue the chance to open. The check on the base type
    // then makes sure that no popup of another kind took its place.
    EXPECT_EQ(OnShow<Hero::HeroesListPopupScript>(), nullptr);
    EXPECT_EQ(OnShow<AbstractPopup>(), nullptr);
}

}  // namespace
}  // namespace HeroesTest
