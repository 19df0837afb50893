// The hero academy and its hero choice on their real templates with the real popup queue: the cells in
// each state, countdowns that end, finishing now, buying a cell, and starting a training.
#include "HeroesFixture.hpp"
#include "base/hero/TrainHeroCellScript.hpp"
#include "base/hero/TrainHeroPopupScript.hpp"
#include "base/hero/TrainHeroPopupView.hpp"
#include "base/hero/TrainHeroSelectionPopupScript.hpp"
#include "base/hero/TrainHeroSelectionPopupView.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialManager.hpp"

namespace HeroesTest {
namespace {

// Builds academy data by hand, shows it through the fixture's queue, then reads the widgets and
// the requests that presses send. Cell and AcademyView make the cell window's data, Candidate
// makes one row of the hero choice, and Open and CellAt reach the scripts to inspect. Requests()
// hands over what has gathered since its previous call, so a bare call drops the traffic so far
// and the next comparison covers just the steps in between. Times are in milliseconds, and the
// countdown test advances the fixture's clock.
constexpr std::int64_t SECOND = 1000;

// The hero flag and timeLeft pick the state: no hero is a free cell, a hero with 0 left is done, a
// hero with time left is in training. The hero's id is the cell id plus 100, so cell 2 holds hero
// 102 and a request that carried the hero's id by mistake would not match the expected "2".
Hero::TrainHeroCellView Cell(std::int32_t id, bool hero, std::int64_t timeLeft,
                             std::int64_t maxTime = 60 * SECOND) {
    Hero::TrainHeroCellView cell;
    cell.available = true;
    cell.cellId = id;
    if (hero) {
        cell.hero = MakeHero(id + 100);
    }
    cell.timeLeft = timeLeft;
    cell.maxTime = maxTime;
    StuffView gold;
    gold.stuffType = STUFF_TYPE::GOLD;
    gold.value = 50;
    gold.url = "ab%files/%ui%1#gold";
    cell.instantPrice = gold;
    return cell;
}

// With price false, newCellPrice stays unset, which is how a test gets a window without the buy
// button.
std::shared_ptr<Hero::TrainHeroPopupView> AcademyView(std::vector<Hero::TrainHeroCellView> cells,
                                                      bool price = true) {
    auto view = std::make_shared<Hero::TrainHeroPopupView>();
    view->header = "Academy";
    view->cells = std::move(cells);
    if (price) {
        StuffView gold;
        gold.stuffType = STUFF_TYPE::GOLD;
        gold.value = 300;
        gold.url = "ab%files/%ui%1#gold";
        view->newCellPrice = gold;
    }
    return view;
}

// A requiredLevel of 0 gives a trainable row; 12 gives a row that shows the requirement in place
// of the timer. The full time of 3723 seconds is 3600 + 120 + 3, so hours, minutes and seconds all
// differ in "01:02:03" and a swapped field would show.
Hero::TrainHeroSelectionItemView Candidate(std::int32_t id, std::int32_t requiredLevel) {
    Hero::TrainHeroSelectionItemView item;
    item.heroView = MakeHero(id, 4);
    item.critInfo.currentLevel = 1;
    item.critInfo.maxLevel = 5;
    item.critInfo.currentLevelChance = 2.5f;
    item.critInfo.nextLevelChance = 3;
    item.critInfo.currentLevelPower = 150;
    item.critInfo.nextLevelPower = 160;
    item.trainFullTime = 3723 * SECOND;
    item.requieredLevel = requiredLevel;
    return item;
}

class AcademyTest : public HeroesFixture {
protected:
    // EXPECT_NE records the failure with the log but lets the test run on, as gtest's ASSERT
    // macros cannot be used in a function that returns a value. Callers must stop on null
    // themselves before they use the popup.
    Hero::TrainHeroPopupScript* Open(std::shared_ptr<Hero::TrainHeroPopupView> view) {
        auto* popup = Show<Hero::TrainHeroPopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Relies on the container holding its cells in the order of the view's list, so index i here
    // is index i in AcademyView's argument.
    static Hero::TrainHeroCellScript* CellAt(Hero::TrainHeroPopupScript* popup, size_t i) {
        return popup->container->GetChild(i)->GetComponent<Hero::TrainHeroCellScript>();
    }
};

TEST_F(AcademyTest, EachCellShowsItsStateAndItsTapSendsItsRequest) {
    auto closed = Cell(4, false, 0);
    closed.available = false;
    auto* popup =
        Open(AcademyView({Cell(1, false, 0), Cell(2, true, 0), Cell(3, true, 30 * SECOND), closed}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->headerText->text(), "Academy");
    EXPECT_EQ(popup->slotPriceText->text(), "300");
    EXPECT_TRUE(Shown(popup->buySlotBtn));

    auto* free = CellAt(popup, 0);
    EXPECT_TRUE(Shown(free->plusGO));
    EXPECT_FALSE(Shown(free->progress));
    auto* done = CellAt(popup, 1);
    EXPECT_FALSE(Shown(done->instantImageGO));
    EXPECT_EQ(done->progress->normalizedValue(), 1.0f);
    EXPECT_EQ(done->timerText->text(), "Done");
    auto* training = CellAt(popup, 2);
    EXPECT_TRUE(Shown(training->instantImageGO));
    // 30 of 60 seconds are left, so the bar stands at 1 - 30/60 = 0.5. The tolerance allows for
    // time that passes while the window is being shown.
    EXPECT_NEAR(training->progress->normalizedValue(), 0.5f, 0.01f);

    Requests();
    Press(free->mainButton);
    Press(done->mainButton);
    Press(popup->buySlotBtn);
    // The comparison covers order and number as well as content: the free and the done cell each
    // send their own cell id under a different command, and buying a cell sends no data.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10008, "1"}, {10, 10012, "2"}, {10, 10010, ""}}));
    Press(CellAt(popup, 3)->mainButton);  // a closed cell has no action
    EXPECT_TRUE(Requests().empty());

    // the training cell asks to finish now; only yes sends
    Press(training->mainButton);
    EXPECT_TRUE(Shown(popup->instantGroup));
    // The 50 is the instantPrice that Cell sets; the script adds the question mark.
    EXPECT_EQ(popup->instantGroupPriceText->text(), "50?");
    Press(popup->instantGroupNoBtn);
    EXPECT_FALSE(Shown(popup->instantGroup));
    Press(training->mainButton);
    Press(popup->instantGroupYesBtn);
    EXPECT_FALSE(Shown(popup->instantGroup));
    // The list was last emptied before the first press on the training cell, so this single entry
    // also proves that asking twice and answering no sent nothing.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10011, "3"}}));
}

TEST_F(AcademyTest, ACountdownThatEndsShowsDoneAndAsksForTheAcademyOnce) {
    // Starts half way, with 2 of 4 seconds left. One second later 1 of 4 is left, so the bar reads
    // 1 - 1/4 = 0.75; two more seconds run one second past the end.
    auto* popup = Open(AcademyView({Cell(3, true, 2 * SECOND, 4 * SECOND)}, false));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->buySlotBtn));
    auto* cell = CellAt(popup, 0);
    Requests();
    basetest::RunSeconds(*clock, 1.0);
    EXPECT_NEAR(cell->progress->normalizedValue(), 0.75f, 0.02f);
    basetest::RunSeconds(*clock, 2.0);
    EXPECT_EQ(cell->progress->normalizedValue(), 1.0f);
    EXPECT_EQ(cell->timerText->text(), "Done");
    // Time goes on after the countdown has ended, so a cell that asked again on later frames would
    // leave more than one entry here.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10007, ""}}));
}

TEST_F(AcademyTest, ATrainingOfNoLengthIsDone) {
    // A full time of zero or less counts as finished whatever timeLeft says, which also avoids
    // dividing by zero. More time left than the full time is held at 0: 1 - 150/100 would be -0.5.
    // The plain case is 1 - 25/100 = 0.75.
    struct Case {
        std::int64_t maxTime, timeLeft;
        float progress;
    } cases[] = {{0, 0, 1.0f}, {0, 5 * SECOND, 1.0f}, {-10, 5, 1.0f}, {100, 150, 0.0f}, {100, 25, 0.75f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Hero::TrainHeroCellScript::Progress(c.maxTime, c.timeLeft), c.progress)
            << c.maxTime << " " << c.timeLeft;
    }
}

TEST_F(AcademyTest, TheHeroChoiceSelectsTheFirstAndStartsOnlyATrainableHero) {
    auto view = std::make_shared<Hero::TrainHeroSelectionPopupView>();
    view->cellId = 3;
    view->heroes = {Candidate(8, 0), Candidate(9, 12)};
    auto* popup = Show<Hero::TrainHeroSelectionPopupScript>(view);
    ASSERT_NE(popup, nullptr) << LogText();
    ASSERT_EQ(popup->items.size(), 2u);
    EXPECT_FALSE(Shown(popup->emptyHeroesGO));
    // Nothing has been pressed yet: the popup selects the first row by itself, and the start
    // button follows that row.
    EXPECT_EQ(popup->currentSelected.Get(), popup->items[0].Get());
    EXPECT_TRUE(popup->startTrainingBtn->interactable());
    auto* first = popup->items[0].Get();
    EXPECT_EQ(first->timerText->text(), "01:02:03");
    EXPECT_EQ(first->skillLevelText->text(), "Skill 1/5");
    EXPECT_EQ(first->critChanceText->text(), "2.5%");
    EXPECT_EQ(first->nextCritPowerText->text(), "160%");
    auto* second = popup->items[1].Get();
    EXPECT_TRUE(Shown(second->levelRequierementText));
    EXPECT_FALSE(Shown(second->timerText));
    EXPECT_EQ(second->levelRequierementText->text(), "Required 12 hero level!");

    // The row that lacks the level can still be selected, but it turns the start button off. Going
    // back to the first row must turn it on again, or the start below would send nothing.
    Press(second->button);
    EXPECT_FALSE(popup->startTrainingBtn->interactable());
    Press(first->button);
    Requests();
    Press(popup->startTrainingBtn);
    Settle();
    // The data is the cell id, then the hero id: cell 3 from the view and hero 8 from the first
    // row. Starting also closes the choice, as the next check shows.
    EXPECT_EQ(Requests(), (std::vector<Sent>{{10, 10009, "[3,8]"}}));
    EXPECT_EQ(OnShow<Hero::TrainHeroSelectionPopupScript>(), nullptr);

    auto empty = std::make_shared<Hero::TrainHeroSelectionPopupView>();
    auto* none = Show<Hero::TrainHeroSelectionPopupScript>(empty);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(Shown(none->emptyHeroesGO));
    EXPECT_FALSE(none->startTrainingBtn->interactable());
    Press(none->startTrainingBtn);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AcademyTest, TheFirstCellAndTheFirstHeroRowAreTutorialMarkers) {
    // Added by this test before the window opens; the marker lookups below go through its
    // Instance.
    managers->AddComponent<Tutorial::TutorialManager>();
    auto* popup = Open(AcademyView({Cell(1, false, 0), Cell(2, true, 0)}));
    ASSERT_NE(popup, nullptr);
    Settle();
    auto markers = Tutorial::TutorialManager::Instance->GetTutorialData(Tutorial::TUTOR_TYPE::ACADEMY);
    // Two cells are on show but only one marker is expected, so the second cell must not register.
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->eventType, Tutorial::TUTORIAL_EVENT::ON_ACADEMY_CELL_CLICKED);
    EXPECT_EQ(markers[0]->gameObject(), CellAt(popup, 0)->mainButton->gameObject());
    EXPECT_TRUE(markers[0]->componentReady);

    auto view = std::make_shared<Hero::TrainHeroSelectionPopupView>();
    view->cellId = 1;
    view->heroes = {Candidate(8, 0), Candidate(9, 0)};
    auto* choice = Show<Hero::TrainHeroSelectionPopupScript>(view);
    ASSERT_NE(choice, nullptr) << LogText();
    Settle();
    // Fetched again because the first result was taken before the choice popup existed.
    markers = Tutorial::TutorialManager::Instance->GetTutorialData(Tutorial::TUTOR_TYPE::ACADEMY);
    // The lookup is by tutorial type, which the academy cell's marker shares, so the rows are
    // picked out by their event. Comparing whole lists then fails on a missing marker as well as
    // on a second one.
    std::vector<engine::SceneObject*> heroRows;
    for (auto* marker : markers) {
        if (marker->eventType == Tutorial::TUTORIAL_EVENT::ON_ACADEMY_HERO_SELECTED) {
            heroRows.push_back(marker->gameObject());
        }
    }
    EXPECT_EQ(heroRows, std::vector<engine::SceneObject*>{choice->items[0]->button->gameObject()})
        << "the first row only, once its picture is shown";
}

}  // namespace
}  // namespace HeroesTest
