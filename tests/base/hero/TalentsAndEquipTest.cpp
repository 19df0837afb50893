// The talents and equipment tabs of the hero info window on its real template: the stat lines, the stars,
// the upgrade and roll buttons, the hammer's postponed rows and the item the roll window asks to detail.
#include "HeroesFixture.hpp"
#include "base/hero/ExtendedHeroFeatureView.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/hero/HeroCommand.hpp"
#include "base/hero/HeroInfoPopupScript.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroInfoTalentsAndEquipScript.hpp"
#include "base/hero/StatInfoItemScript.hpp"
#include "base/hero/TalentAndEquipItemScript.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"

namespace HeroesTest {
namespace {

using Hero::HERO_ANIMATION;
using Hero::HERO_FEAUTURE_TYPE;

// Hero 7 with the given equipment and the single talent 1. The defaults give two items and no
// animation, and an upgrade is played by passing FEATURE_SUCCESS.
std::shared_ptr<Hero::HeroInfoPopupView> EquipView(std::vector<std::int32_t> ids = {11, 12},
                                                   HERO_ANIMATION animation = HERO_ANIMATION::NONE) {
    auto view = std::make_shared<Hero::HeroInfoPopupView>();
    view->heroView = MakeHero(7);
    for (auto id : ids) {
        view->equipView.push_back(Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, id));
    }
    view->talentsView = {Feature(HERO_FEAUTURE_TYPE::TALENT, 1)};
    // Tab 2 shows the equipment, so opening this view asks for the detail of an equipment item and
    // not of the talent.
    view->openTabId = 2;
    view->animation = animation;
    return view;
}

// The amount the player owns goes into the price's max. Against the price of 200 the default of
// 300 is enough, while a test passing 100 gets the short case.
std::shared_ptr<Hero::ExtendedHeroFeatureView> Detail(std::int32_t id, std::int64_t owned = 300) {
    auto detail = std::make_shared<Hero::ExtendedHeroFeatureView>();
    // Assigns through a reference to the base, which fills just the shared feature fields. The
    // stats, price and chance of the extended view are set one by one below.
    static_cast<Hero::HeroFeaturesView&>(*detail) = Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, id);
    // One stat for each of the tab's three lines: a whole value with a rise, a value that is no
    // whole number, and a whole value with a fall.
    detail->statsView = {Stat("Attack", "10", "5"), Stat("Defence", "12.5%", "1"), Stat("Speed", "3", "-1")};
    StuffView price;
    price.stuffType = STUFF_TYPE::GOLD;
    price.value = 200;
    price.max = owned;
    price.url = "ab%files/%ui%1#gold";
    detail->requieredStuff = price;
    detail->successPercents = 62.5f;
    return detail;
}

class TalentsAndEquipTest : public HeroesFixture {
protected:
    // Returns the tab inside the window and not the window itself, or null when the window did not
    // come up.
    Hero::HeroInfoTalentsAndEquipScript* Open(std::shared_ptr<Hero::HeroInfoPopupView> view) {
        auto* popup = Show<Hero::HeroInfoPopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup ? popup->talentsAndEquipScript.Get() : nullptr;
    }
    // Plays the server's answer to a detail request by broadcasting it, then runs one frame of 16
    // ms before the test looks at the widgets.
    void Reply(std::shared_ptr<Hero::ExtendedHeroFeatureView> detail) {
        Messenger<std::shared_ptr<Hero::ExtendedHeroFeatureView>>::Broadcast(HERO_COMMAND::GET_FEATURE_INFO,
                                                                             detail);
        Frame(0.016);
    }
    // Neither the index nor the reference is checked, so the tab must have that line. The tests
    // use 0 to 2.
    static StatInfoItemScript& Line(Hero::HeroInfoTalentsAndEquipScript* tab, size_t i) {
        return *tab->featureInfoScripts[i].Get();
    }
};

// FormatDelta is static, so this needs no window and no fixture. Where there is no change to show,
// the result is an empty string.
TEST(StatInfoDelta, AWholeChangeIsSignedAndNoChangeShowsNothing) {
    struct Case {
        const char* delta;
        const char* shown;
    } cases[] = {{"5", " <color=#41b707>(+5)</color>"},
                 {"-5", " <color=#41b707>(-5)</color>"},
                 {"+3", " <color=#41b707>(+3)</color>"},
                 {"0", ""},
                 {"-0", ""},
                 {"1.5", ""},
                 {"", ""},
                 {"abc", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(StatInfoItemScript::FormatDelta(c.delta, "#41b707"), c.shown) << c.delta;
    }
}

TEST_F(TalentsAndEquipTest, TheDetailFillsItsLinesAndHidesTheLinesItHasNoStatFor) {
    auto* tab = Open(EquipView());
    ASSERT_NE(tab, nullptr);
    Reply(Detail(11));
    EXPECT_EQ(tab->selectedFeatureNameText->text(), "Item 11");
    EXPECT_EQ(Line(tab, 0).amountText->text(), "10");
    EXPECT_EQ(Line(tab, 0).amountDelta->text(), " <color=#41b707>(+5)</color>");
    // a value that is no whole number still shows, without a change
    EXPECT_EQ(Line(tab, 1).amountText->text(), "12.5%");
    // The change of this stat is "1", which would be valid by itself. It is the value "12.5%" that
    // keeps it hidden.
    EXPECT_FALSE(Shown(Line(tab, 1).amountDelta));
    EXPECT_EQ(Line(tab, 2).amountDelta->text(), " <color=#41b707>(-1)</color>");
    EXPECT_EQ(tab->requieredGroupDescText->text(), "Success: 62.5%");
    EXPECT_EQ(tab->requiermentsHeaderText->text(), "Price");

    // One stat for three lines: the first is overwritten, and the other two must be hidden instead
    // of keeping the texts of item 11.
    auto fewer = Detail(12);
    fewer->statsView = {Stat("Luck", "4")};
    Reply(fewer);
    EXPECT_EQ(Line(tab, 0).amountText->text(), "4");
    EXPECT_FALSE(Shown(tab->featureInfoScripts[1]));
    EXPECT_FALSE(Shown(tab->featureInfoScripts[2]));

    // Four stats for three lines: the lines hidden before come back, and the fourth stat ends in
    // the log instead of reaching past the last line.
    auto more = Detail(12);
    more->statsView.push_back(Stat("Luck", "4"));
    Reply(more);
    EXPECT_TRUE(Shown(tab->featureInfoScripts[2]));
    EXPECT_NE(LogText().find("4 stats for 3 lines"), std::string::npos);
}

TEST_F(TalentsAndEquipTest, TheSecondEquipmentRowIsTheTutorialsMarker) {
    // The manager is added before the window opens, so that it is there when the row's marker
    // reports itself.
    managers->AddComponent<Tutorial::TutorialManager>();
    auto* tab = Open(EquipView({11, 12, 13}));
    ASSERT_NE(tab, nullptr);
    Settle();
    const auto markers = Tutorial::TutorialManager::Instance->GetTutorialData(Tutorial::TUTOR_TYPE::EQUIP);
    // Exactly one marker, although the view has three rows. More would mean that other rows had
    // become markers too.
    ASSERT_EQ(markers.size(), 1u) << LogText();
    EXPECT_EQ(markers[0]->eventType, Tutorial::TUTORIAL_EVENT::ON_EQUIPMENT_SELECTED);
    EXPECT_TRUE(markers[0]->componentReady);
    auto* row = markers[0]->gameObject()->GetComponent<Hero::TalentAndEquipItemScript>();
    ASSERT_NE(row, nullptr);
    // Items 11, 12 and 13 stand in this order, so id 12 proves that the marker sits on the second
    // row.
    EXPECT_EQ(row->currentView.featureItemId, 12);
    EXPECT_EQ(markers[0]->clonePrefabGO.Get(), row->gameObject());
}

TEST_F(TalentsAndEquipTest, TheLastStarsShowTheQuality) {
    // Stars light up from the end of the five children: 2 shows only the last two, 0 shows none,
    // and 9 is more than there are and shows all five.
    struct Case {
        int stars;
        std::vector<bool> shown;
    } cases[] = {{2, {false, false, false, true, true}},
                 {0, {false, false, false, false, false}},
                 {5, {true, true, true, true, true}},
                 {9, {true, true, true, true, true}}};
    auto* tab = Open(EquipView());
    ASSERT_NE(tab, nullptr);
    auto* item = tab->selectedFeatureScript.Get();
    for (const auto& c : cases) {
        auto feature = Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, 3);
        feature.starsAmount = c.stars;
        // The item is filled directly, without a detail answer, so the cases depend on starsAmount
        // alone.
        item->InitItems(feature);
        std::vector<bool> shown;
        for (size_t i = 0; i < 5; ++i) {
            // Asks for each star's own flag, so a hidden parent does not influence the result.
            shown.push_back(item->starsTransform->GetChild(i)->activeSelf());
        }
        EXPECT_EQ(shown, c.shown) << c.stars;
    }
    EXPECT_EQ(item->valueText->text(), "2/10");
}

TEST_F(TalentsAndEquipTest, TheUpgradeButtonFollowsThePriceAndTheRequirement) {
    // The price is 200. Owning 300 gives "Level up" and owning 100 turns the button into "Find"
    // with the price icon. A requirement blocks only the affordable case, since "Find" stays
    // usable. At 10 of 10 the holder beside the button goes away.
    struct Case {
        const char* name;
        std::int64_t owned;
        const char* requirement;
        std::int32_t current;
        bool interactable;
        const char* text;
        bool priceIcon;
        bool holder;
    } cases[] = {
        {"affordable", 300, "", 2, true, "Level up", false, true},
        {"short", 100, "", 2, true, "Find", true, true},
        {"affordable but blocked", 300, "Castle level 5", 2, false, "Level up", false, true},
        {"short and blocked", 100, "Castle level 5", 2, true, "Find", true, true},
        {"highest level", 300, "", 10, true, "Level up", false, false},
    };
    auto* tab = Open(EquipView());
    ASSERT_NE(tab, nullptr);
    for (const auto& c : cases) {
        auto detail = Detail(11, c.owned);
        detail->requirements = c.requirement;
        // Set after Detail has filled in 2, so a case can reach the maximum of 10 without a record
        // of its own.
        detail->currentValue = c.current;
        Reply(detail);
        EXPECT_EQ(tab->upgradeBtn->interactable(), c.interactable) << c.name;
        EXPECT_EQ(tab->upgradeBtnText->text(), c.text) << c.name;
        EXPECT_EQ(tab->upgradeBtnComponent->gameObject()->activeSelf(), c.priceIcon) << c.name;
        EXPECT_EQ(tab->buttonsRT->gameObject()->GetChild(1)->activeSelf(), c.holder) << c.name;
        // Only a requirement replaces the chance text and the "Price" heading, so these two are
        // compared just for the cases that have one.
        if (*c.requirement != '\0') {
            EXPECT_EQ(tab->requieredGroupDescText->text(), c.requirement);
            EXPECT_EQ(tab->requiermentsHeaderText->text(), "Requirements");
        }
    }
    // a short price is still sent: the server decides; the button waits for the next view
    Reply(Detail(11, 100));
    Requests();
    Press(tab->upgradeBtn);
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10004, "[7,1,11]"}}));
    EXPECT_FALSE(tab->upgradeBtn->interactable());
}

TEST_F(TalentsAndEquipTest, TheRollButtonShowsItsPriceOrItsFreeCountdown) {
    auto* tab = Open(EquipView());
    ASSERT_NE(tab, nullptr);
    Reply(Detail(11));
    EXPECT_FALSE(Shown(tab->getPaidEquipBtn));
    // The width for the upgrade button alone. With the roll button beside it the row must grow to
    // 792.
    EXPECT_EQ(tab->buttonsRT->sizeDelta().x, 424.0f);

    auto priced = Detail(11);
    // The optional exchange view has to be given a value before its price can be set. The price is
    // a copy of the upgrade price with 40 in place of 200, so showing the wrong one of the two
    // would be noticed.
    priced->exchangeView = Hero::HeroFeatureExchangeView{};
    priced->exchangeView->exchangePrice = priced->requieredStuff;
    priced->exchangeView->exchangePrice->value = 40;
    Reply(priced);
    EXPECT_TRUE(Shown(tab->getPaidEquipBtn));
    EXPECT_EQ(tab->buttonsRT->sizeDelta().x, 792.0f);
    EXPECT_EQ(tab->getPaidEquipBtnText->text(), "40");
    EXPECT_EQ(tab->paidEquipTimerText->text(), "Available");
    Requests();
    Press(tab->getPaidEquipBtn);
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10005, "[7,1,11]"}}));

    auto waiting = Detail(11);
    // No price, only a countdown of 2000. It runs out within the 2.2 seconds below, and the tab
    // must then ask for the item's detail again, exactly once.
    waiting->exchangeView = Hero::HeroFeatureExchangeView{std::nullopt, 2000};
    Reply(waiting);
    EXPECT_EQ(tab->getPaidEquipBtnText->text(), "");
    basetest::RunSeconds(*clock, 2.2);
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, "[7,1,11]"}}));
}

TEST_F(TalentsAndEquipTest, AnUpgradeViewKeepsTheOldRowsUntilTheHammerIsDone) {
    auto* tab = Open(EquipView({11, 12}));
    ASSERT_NE(tab, nullptr);
    Reply(Detail(11));
    // Clears the requests of the first opening, so the one found below can only come from the
    // second view.
    Requests();
    // The window is already open and takes the new view itself. The success animation makes it
    // hold back the third row.
    Show<Hero::HeroInfoPopupScript>(EquipView({11, 12, 13}, HERO_ANIMATION::FEATURE_SUCCESS));
    // the same item is detailed again
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, "[7,1,11]"}}));
    EXPECT_TRUE(tab->equipmentAnimator->wait);
    // The answer arrives while the animator still waits. It must be kept and not shown, so there
    // are still two rows and the value reads "2/10".
    auto upgraded = Detail(11);
    upgraded->currentValue = 3;
    Reply(upgraded);
    EXPECT_EQ(tab->selectionItemsContainer->childCount(), 2u);
    EXPECT_EQ(tab->selectedFeatureScript->valueText->text(), "2/10");

    basetest::RunSeconds(*clock, 1.3);  // the hammer's StopWait
    EXPECT_FALSE(tab->equipmentAnimator->wait);
    // With the wait over, both postponed changes appear together: the third row from the view and
    // "3/10" from the detail.
    EXPECT_EQ(tab->selectionItemsContainer->childCount(), 3u);
    EXPECT_EQ(tab->selectedFeatureScript->valueText->text(), "3/10");
}

TEST_F(TalentsAndEquipTest, TheItemChosenInTheRollIsDetailedInsteadOfTheFirst) {
    auto chosen = Feature(HERO_FEAUTURE_TYPE::EQUIPMENT, 12);
    // Stored before the window opens, because opening looks for it. The feature is captured by
    // value, so the action does not depend on this local variable.
    DataScript::AddAction("GET_FEATURE_INFO", [chosen] { HeroBuffer::GetFeatureInfo(chosen); });
    ASSERT_NE(Open(EquipView({11, 12})), nullptr);
    // A single request for item 12: the stored action takes the place of the usual request for the
    // first row, item 11, and is not sent in addition to it.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, "[7,1,12]"}}));
    // The window must take the action out when it runs it, or every later opening would detail
    // item 12 again.
    EXPECT_FALSE(DataScript::GetAction("GET_FEATURE_INFO", false));
}

TEST_F(TalentsAndEquipTest, ASwitchOfTabsForgetsTheSelectedItem) {
    auto* tab = Open(EquipView({11, 12}));
    ASSERT_NE(tab, nullptr);
    // Makes item 12 the selected one, so that there is a selection to forget.
    Reply(Detail(12));
    Requests();
    auto* popup = OnShow<Hero::HeroInfoPopupScript>();
    // Button 1 leads to the talents. The request must name talent 1 with type 0, and no trace of
    // equipment item 12 may remain in it.
    Press(popup->tabScript->buttons.at(1)->buttonComponent);
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10002, "[7,0,1]"}}));
}

}  // namespace
}  // namespace HeroesTest
