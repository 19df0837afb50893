// The heroes list on its real template with the real popup queue: the amount and the rows, what a choice
// sends in each mode, the one answer to an assignment, and rows kept over a refresh of the same heroes.
#include "HeroesFixture.hpp"
#include "base/army/ArmyCommand.hpp"
#include "base/hero/HeroInfoPopupView.hpp"
#include "base/hero/HeroStatItemScript.hpp"
#include "base/hero/HeroesListPopupScript.hpp"
#include "base/hero/HeroesListPopupView.hpp"

namespace HeroesTest {
namespace {

using Hero::HEROES_LIST_ACTION_TYPE;

// Every hero gets level 2 and the same two stats, Attack at index 0 and Defence at index 1, which
// the tests look up by position. The ids are passed on unchecked, so -1 can be used for the row
// without a valid hero.
std::shared_ptr<Hero::HeroesListPopupView> ListView(std::vector<std::int32_t> ids,
                                                    HEROES_LIST_ACTION_TYPE type, std::int32_t max = 5) {
    auto view = std::make_shared<Hero::HeroesListPopupView>();
    for (auto id : ids) {
        view->heroes.push_back(MakeHero(id, 2, {Stat("Attack", "120"), Stat("Defence", "80")}));
    }
    view->maxHeroesAmount = max;
    view->actionType = type;
    return view;
}

class HeroesListTest : public HeroesFixture {
protected:
    // A window that did not come up gives null. The expectation prints the log but does not stop
    // the test, so callers assert on the pointer before they use it.
    Hero::HeroesListPopupScript* Open(std::shared_ptr<Hero::HeroesListPopupView> view) {
        auto* popup = Show<Hero::HeroesListPopupScript>(std::move(view));
        EXPECT_NE(popup, nullptr) << LogText();
        return popup;
    }
    // Plays the server's answer by broadcasting the command straight to whoever listens, with true
    // as its payload.
    void Answer(ARMY_COMMAND command) { Messenger<bool>::Broadcast(command, true); }
};

TEST_F(HeroesListTest, ShowsTheAmountOneRowPerHeroOrTheEmptyNote) {
    struct Case {
        std::vector<std::int32_t> ids;
        const char* amount;
        bool empty;
    } cases[] = {{{4, 7, 9}, "3/5", false}, {{}, "0/5", true}};
    for (const auto& c : cases) {
        auto* popup = Open(ListView(c.ids, HEROES_LIST_ACTION_TYPE::HERO_INFO));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->heroesAmountText->text(), c.amount);
        EXPECT_EQ(popup->rows().size(), c.ids.size());
        EXPECT_EQ(Shown(popup->emptyTextGO), c.empty);
        // Rows must stand in the order of the ids in the view, so each one is checked by its
        // index.
        for (size_t i = 0; i < c.ids.size(); ++i) {
            auto* row = popup->rows()[i].Get();
            EXPECT_EQ(row->currentHeroId, c.ids[i]);
            EXPECT_EQ(row->heroNameText->text(), "Hero " + std::to_string(c.ids[i]));
            EXPECT_EQ(row->heroLevelText->text(), "2");
            EXPECT_NE(row->heroComponent->GetSprite(), nullptr);
            // An assertion and not an expectation, because the next check reaches for the second
            // child.
            ASSERT_EQ(row->statsContainer->childCount(), 2u);
            EXPECT_EQ(
                row->statsContainer->GetChild(1)->GetComponent<HeroStatItemScript>()->statValueText->text(),
                "80");
        }
        // The window has to go before the next case, or the next view would be put into the one
        // still on show.
        Press(popup->closeBtn);
        Settle();
        EXPECT_EQ(OnShow<Hero::HeroesListPopupScript>(), nullptr);
    }
}

TEST_F(HeroesListTest, ChoosingAHeroSendsWhatTheModeSays) {
    // The hero window is asked for with family 10. The three army modes share 12005 and differ
    // only in the second number, 1 for the training defence and 0 for the other two.
    struct Case {
        HEROES_LIST_ACTION_TYPE type;
        Sent request;
    } cases[] = {
        {HEROES_LIST_ACTION_TYPE::HERO_INFO, {10, 10001, "[7,0]"}},
        {HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY, {12, 12005, "[7,0]"}},
        {HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE, {12, 12005, "[7,0]"}},
        {HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE, {12, 12005, "[7,1]"}},
    };
    for (const auto& c : cases) {
        auto* popup = Open(ListView({4, 7}, c.type));
        ASSERT_NE(popup, nullptr);
        // Drops what was sent while the window opened, so the comparison below sees the press
        // alone.
        Requests();
        // Row 1 holds hero 7, the first number in each expected request.
        Press(popup->rows()[1]->button);
        EXPECT_EQ(Requests(), (std::vector<Sent>{c.request})) << static_cast<int>(c.type);
        Press(popup->closeBtn);
        Settle();
    }
}

TEST_F(HeroesListTest, OneArmyAnswerIsHandledOnceAndClosesTheList) {
    struct Case {
        HEROES_LIST_ACTION_TYPE type;
        ARMY_COMMAND answer;
        // After ADD_HERO a training list sends 12000 with 0 for the offence or 1 for the defence.
        // The training case with REMOVE_HERO expects no request.
        std::vector<Sent> requests;
        // How often the stored action must run: once in the attack mode, for either answer, and
        // not at all in the other modes.
        int deferredRuns;
    } cases[] = {
        {HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE, ARMY_COMMAND::ADD_HERO, {{12, 12000, "0"}}, 0},
        {HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE, ARMY_COMMAND::ADD_HERO, {{12, 12000, "1"}}, 0},
        {HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY, ARMY_COMMAND::ADD_HERO, {}, 1},
        {HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY, ARMY_COMMAND::REMOVE_HERO, {}, 1},
        {HEROES_LIST_ACTION_TYPE::HERO_INFO, ARMY_COMMAND::ADD_HERO, {}, 0},
        {HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE, ARMY_COMMAND::REMOVE_HERO, {}, 0},
    };
    for (const auto& c : cases) {
        int runs = 0;
        // The action is stored in every mode, so the cases expecting 0 show that the list leaves
        // it alone there. It holds a reference to runs, which lives only for this round of the
        // loop.
        DataScript::AddAction("SET_ATTACK_ARMY", [&runs] { ++runs; });
        ASSERT_NE(Open(ListView({1, 2, 3, 4, 5}, c.type)), nullptr);
        Requests();
        // Both answers come before Settle is called, so the list has to stop reacting with the
        // first one and cannot count on later frames to end its listening.
        Answer(c.answer);
        Answer(c.answer);  // a second answer finds the list gone
        Settle();
        EXPECT_EQ(Requests(), c.requests) << static_cast<int>(c.type);
        EXPECT_EQ(runs, c.deferredRuns) << static_cast<int>(c.type);
        EXPECT_EQ(OnShow<Hero::HeroesListPopupScript>(), nullptr);
        // Looking with false does not remove anything, so an empty result proves that the list
        // itself took the action out when it ran it.
        if (c.deferredRuns > 0) {
            EXPECT_FALSE(DataScript::GetAction("SET_ATTACK_ARMY", false));
        }
        // In the modes that do not run the action it is still stored here. It has to go before
        // runs leaves scope, because calling it later would write through a dead reference.
        DataScript::GetAction("SET_ATTACK_ARMY", true);
    }
    // without a stored action the attack mode still closes
    ASSERT_NE(Open(ListView({1}, HEROES_LIST_ACTION_TYPE::SET_ATTACK_ARMY)), nullptr);
    Answer(ARMY_COMMAND::ADD_HERO);
    Settle();
    EXPECT_EQ(OnShow<Hero::HeroesListPopupScript>(), nullptr);
}

TEST_F(HeroesListTest, ARefreshOfTheSameHeroesKeepsItsRowsAndOtherHeroesGetNewOnes) {
    auto* popup = Open(ListView({4, 7, 9}, HEROES_LIST_ACTION_TYPE::HERO_INFO));
    ASSERT_NE(popup, nullptr);
    // A copy of the row references, so the old rows can still be compared after the popup has
    // changed its own list.
    const auto before = popup->rows();
    auto* tile = before[1]->statsContainer->GetChild(0);
    // The same ids in the same order, with another mode and a new level for hero 7. The rows must
    // take both changes without being built again.
    auto same = ListView({4, 7, 9}, HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE);
    same->heroes[1].level = 8;
    Show<Hero::HeroesListPopupScript>(same);
    ASSERT_EQ(popup->rows().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->rows()[i].Get(), before[i].Get());
    }
    EXPECT_EQ(popup->rows()[1]->heroLevelText->text(), "8");
    EXPECT_EQ(popup->rows()[1]->statsContainer->GetChild(0), tile);  // the stat tiles too
    EXPECT_EQ(popup->rows()[1]->currentType, HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_DEFENCE);
    EXPECT_EQ(popup->container->childCount(), 3u);

    // Hero 7 leaves from the middle, so row 1 must now stand for hero 9 and not for the hero that
    // was there before.
    Show<Hero::HeroesListPopupScript>(ListView({4, 9}, HEROES_LIST_ACTION_TYPE::HERO_INFO));
    // The children are counted after a frame, which gives removed rows time to leave the
    // container.
    Frame();
    ASSERT_EQ(popup->rows().size(), 2u);
    EXPECT_EQ(popup->container->childCount(), 2u);  // no stale row of the hero that left
    EXPECT_EQ(popup->rows()[1]->currentHeroId, 9);
}

TEST_F(HeroesListTest, ARowWithoutAValidHeroIdSendsNothing) {
    // The row is still built for -1. Pressing it must end in a log line instead of the 12005
    // request that this mode sends for a valid hero.
    auto* popup = Open(ListView({-1}, HEROES_LIST_ACTION_TYPE::TRAINING_ARMY_OFFENCE));
    ASSERT_NE(popup, nullptr);
    Requests();
    Press(popup->rows()[0]->button);
    EXPECT_TRUE(Requests().empty());
    EXPECT_NE(LogText().find("without a valid hero id"), std::string::npos);
}

TEST_F(HeroesListTest, TheHeroWindowCoversTheListWhichComesBackWhenItCloses) {
    auto* popup = Open(ListView({4, 7}, HEROES_LIST_ACTION_TYPE::HERO_INFO));
    ASSERT_NE(popup, nullptr);
    Press(popup->rows()[0]->button);
    // The press only sends a request. The test plays the answer itself by putting the hero
    // window's view into the queue.
    auto info = std::make_shared<Hero::HeroInfoPopupView>();
    info->heroView = MakeHero(4);
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, info);
    Settle();
    EXPECT_EQ(OnShow<Hero::HeroesListPopupScript>(), nullptr);
    ASSERT_NE(PopupManager::Instance, nullptr);
    // Closes the hero window that now covers the list, after which the queue has to bring the list
    // back by itself.
    PopupManager::Instance->DestroyPopup();
    Settle();
    Settle();
    // The window is looked up again, since the pointer from the first opening may belong to an
    // object that is gone. Two rows show that it came back with its heroes.
    auto* again = OnShow<Hero::HeroesListPopupScript>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rows().size(), 2u);
}

}  // namespace
}  // namespace HeroesTest
