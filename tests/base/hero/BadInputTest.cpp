// Views the server should never send, on the real templates and queue: each is logged or shown as far as it
// goes, and no button sends an id the server did not give.
#include "HeroesFixture.hpp"
#include "base/hero/HeroInfoPopupScript.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/SelectEquipItemPopupScript.hpp"
#include "base/hero/SelectEquipItemPopupView.hpp"
#include "base/hero/TalentAndEquipItemScript.hpp"
#include "base/hero/TrainHeroCellScript.hpp"
#include "base/hero/TrainHeroPopupScript.hpp"
#include "base/hero/TrainHeroPopupView.hpp"
#include "base/hero/TrainHeroSelectionPopupScript.hpp"
#include "base/hero/TrainHeroSelectionPopupView.hpp"

namespace HeroesTest {
namespace {

// Feeds the hero popups views with missing parts, negative ids or negative times, then checks the
// widgets, the log and the requests. Where a button could send a broken id, the test presses it
// and expects Requests() to stay empty. The log is searched for fragments, so the rest of a
// message may change without breaking a test. The class adds nothing to HeroesFixture and gives
// these cases their own group in the test output.
class BadInputTest : public HeroesFixture {};

TEST_F(BadInputTest, AHeroWindowWithoutItsHeroLogsAndCloses) {
    auto view = std::make_shared<Hero::HeroInfoPopupView>();
    // Put on the queue directly, with no popup pointer to take back, since this window must be
    // gone by the end.
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
    Settle();
    Settle();
    EXPECT_NE(LogText().find("Null data"), std::string::npos);
    EXPECT_EQ(OnShow<Hero::HeroInfoPopupScript>(), nullptr);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(BadInputTest, AnUnknownTabShowsTheHero) {
    auto view = std::make_shared<Hero::HeroInfoPopupView>();
    view->heroView = MakeHero(7);
    // The hero is valid and only the tab id is wrong, so the window has data to fall back on: it
    // opens the hero group and logs the id instead of closing.
    view->openTabId = 9;
    auto* popup = Show<Hero::HeroInfoPopupScript>(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->heroGroup));
    EXPECT_NE(LogText().find("unknown tab 9"), std::string::npos);
}

TEST_F(BadInputTest, AcademyCellsWithBrokenIdsOrTimesSendNothingWrong) {
    Hero::TrainHeroCellView badId;
    badId.available = true;
    // Available and without a hero, this is a free cell, whose press would normally send its id.
    // The negative id alone must hold the request back.
    badId.cellId = -4;
    Hero::TrainHeroCellView noLength;
    noLength.available = true;
    noLength.cellId = 6;
    noLength.hero = MakeHero(3);
    // The cell id is valid here but the times conflict: 5 seconds are left of a negative full
    // time. The bar shows full, by the rule that a length of zero or less is done, yet a press
    // still takes the finish-now path, where the missing price keeps the question closed.
    noLength.timeLeft = 5000;
    noLength.maxTime = -1;  // and no finish price
    auto view = std::make_shared<Hero::TrainHeroPopupView>();
    view->cells = {badId, noLength};
    auto* popup = Show<Hero::TrainHeroPopupScript>(view);
    ASSERT_NE(popup, nullptr);
    auto* broken = popup->container->GetChild(0)->GetComponent<Hero::TrainHeroCellScript>();
    auto* odd = popup->container->GetChild(1)->GetComponent<Hero::TrainHeroCellScript>();
    Requests();
    Press(broken->mainButton);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(odd->progress->normalizedValue(), 1.0f);
    Press(odd->mainButton);
    EXPECT_FALSE(Shown(popup->instantGroup));  // nothing to pay with
    EXPECT_NE(LogText().find("has no finish price"), std::string::npos);
    EXPECT_NE(LogText().find("negative full time"), std::string::npos);
}

TEST_F(BadInputTest, ChoicesWithoutAValidIdSendNothing) {
    auto selection = std::make_shared<Hero::TrainHeroSelectionPopupView>();
    // The hero id 8 is valid, so the cell id is what must stop the request. The negative training
    // time is a separate check: it shows as zero, not as a negative clock.
    selection->cellId = -1;
    Hero::TrainHeroSelectionItemView hero;
    hero.heroView = MakeHero(8);
    hero.trainFullTime = -5;
    selection->heroes = {hero};
    auto* choice = Show<Hero::TrainHeroSelectionPopupScript>(selection);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->items[0]->timerText->text(), "00:00:00");
    Requests();
    Press(choice->startTrainingBtn);
    Settle();
    EXPECT_TRUE(Requests().empty());

    auto roll = std::make_shared<Hero::SelectEquipItemPopupView>();
    roll->currentEquipItem = Feature(Hero::HERO_FEAUTURE_TYPE::EQUIPMENT, 1, -1);
    roll->needUpdateHero = true;
    auto* popup = Show<Hero::SelectEquipItemPopupScript>(roll);
    ASSERT_NE(popup, nullptr);
    // The price text is compared with an empty string so that text left over from the template
    // would fail.
    EXPECT_EQ(popup->currentBtnPriceText->text(), "");  // no compensation
    Press(popup->currentButton);
    Settle();
    EXPECT_TRUE(Requests().empty());
    // An empty request list is not enough here: no action may be found under this key after the
    // press either.
    EXPECT_FALSE(DataScript::GetAction("GET_FEATURE_INFO", false));
}

}  // namespace
}  // namespace HeroesTest
