// The army window on its real template and the real popup queue: what it shows, when its rows are reused,
// the training countdowns, and the requests its controls send.
#include "base/army/ArmyHero.hpp"
#include "base/army/ArmyUnit.hpp"
#include "base/army/TrainingBoostScript.hpp"
#include "base/army/TrainingEvent.hpp"
#include "base/army/TrainingScript.hpp"
#include "base/army/TrainingUnit.hpp"
#include "base/base/BuildingInfoPopupScript.hpp"
#include "tests/base/army/ArmyWindowsFixture.hpp"

#include <set>

namespace ArmyTests {
namespace {

// One command fetches either army, and its data is the army type: 0 for offence, 1 for defence.
const Sent GET_OFFENCE{12, 12000, "0"};
const Sent GET_DEFENCE{12, 12000, "1"};

// The army type is written into each unit as well as into the view around it, so units of the
// defence army need it passed here.
std::string Unit(int id, int quantity, bool canRemove = true, int army = 0) {
    return R"({"id":)" + std::to_string(id) + R"(,"url":"ab%files/%common%1#unit_)" + std::to_string(id) +
           R"(","quantity":)" + std::to_string(quantity) + R"(,"canRemove":)" +
           (canRemove ? "true" : "false") + R"(,"armyType":)" + std::to_string(army) + "}";
}

// Joins the units with commas and always reports a balance of 3 of 10. The extra text follows the
// closed unit array and must begin with a comma. The function shares its name with the namespace
// Army; that works because a name before :: is looked up among namespaces and types only, so
// Army::TrainingScript still finds the namespace.
std::string Army(int army, const std::vector<std::string>& units, const std::string& extra = "") {
    std::string list;
    for (const auto& unit : units) {
        list += (list.empty() ? "" : ",") + unit;
    }
    return R"({"type":20,"armyType":)" + std::to_string(army) +
           R"(,"currentArmyBalance":3,"maxArmyBalance":10,"armyUnits":[)" + list + "]" + extra + "}";
}

class TrainingWindowTest : public ArmyWindowsFixture {
protected:
    // Takes out the requests made while opening, so a test sees only those its own steps cause.
    // The result may be null and has to be asserted by the caller.
    Army::TrainingScript* Open(const std::string& view) {
        Receive(ARMY_COMMAND::GET_ARMY, view);
        auto* window = OnShow<Army::TrainingScript>();
        EXPECT_NE(window, nullptr) << LogText();
        TakeRequests();
        return window;
    }
    // Rows that were destroyed can remain among the children until the frame ends, so only live
    // ones are collected. The set holds the objects themselves, which lets a test tell a reused
    // row from a new one with the same content.
    static std::set<engine::SceneObject*> Rows(engine::SceneObject* content) {
        std::set<engine::SceneObject*> rows;
        for (auto* child : content->children()) {
            if (child->IsAlive()) {
                rows.insert(child);
            }
        }
        return rows;
    }
    // As a set it hides order and duplicates: two rows for unit 4 give just {4}. Children without
    // a unit component are passed over.
    static std::set<int> RowIds(engine::SceneObject* content) {
        std::set<int> ids;
        for (auto* row : Rows(content)) {
            if (auto* unit = row->GetComponent<Army::ArmyUnit>()) {
                ids.insert(unit->unitId);
            }
        }
        return ids;
    }
};

TEST_F(TrainingWindowTest, ShowsBalanceHeroAndUnitsOfTheView) {
    // Each unit stands for one case of the dismiss button: 4 may be dismissed, 5 has none left, 6
    // is not allowed to go and 8 has a broken quantity. The hero id of -1 means that the army has
    // no hero.
    auto* window = Open(Army(0, {Unit(4, 12), Unit(5, 0, true), Unit(6, 3, false), Unit(8, -3, true)},
                             R"(,"heroView":{"heroId":-1})"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window->armyBalance), "3/10");
    auto* hero = window->armyHero.Get();
    EXPECT_EQ(TextOf(hero->name), "Нет героя");
    EXPECT_FALSE(Shown(hero->removeHero));
    EXPECT_TRUE(Shown(hero->withoutHero.Get()));
    // The view names no total training time, so the countdown block stays hidden.
    EXPECT_FALSE(Shown(window->totalTimeParent.Get()));

    // Rows are looked up by unit id, so the checks do not depend on the order in which the window
    // lists them.
    std::map<int, Army::ArmyUnit*> rows;
    for (auto* row : Rows(window->currentArmyContent.Get())) {
        auto* unit = row->GetComponent<Army::ArmyUnit>();
        rows[unit->unitId] = unit;
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(TextOf(rows[4]->text), "x12");
    // a negative quantity is logged, shown as none and offers nothing to dismiss
    EXPECT_EQ(TextOf(rows[8]->text), "x0");
    EXPECT_FALSE(Shown(rows[8]->deleteButton));
    EXPECT_NE(LogText().find("Army unit 8 with a negative quantity -3"), std::string::npos);
    // The call goes past the hidden button and must still send nothing.
    rows[8]->GetRemoveUnit();
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(Shown(rows[4]->deleteButton));
    // none left of kind 5 and kind 6 may not go: neither offers dismissal
    EXPECT_FALSE(Shown(rows[5]->deleteButton));
    EXPECT_FALSE(Shown(rows[6]->deleteButton));

    rows[4]->deleteButton->InvokeAction();
    // The data is the unit id followed by the army type.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12004, "[4,0]"}}));
}

// The flag tells whether the very same row objects must still be there after the second view, and
// the ids are those the rows must then show.
struct RefreshCase {
    const char* name;
    ARMY_COMMAND command;
    std::string view;
    bool reused;
    std::set<int> ids;
};

TEST_F(TrainingWindowTest, RowsAreReusedOnlyForTheSameUnitIdsOfTheSameArmy) {
    // Each case starts from units 4 and 5 of army 0. The first swaps their order, which still
    // counts as the same ids. The duplicated id is the tricky one: there are two units as before
    // and both ids are already known, so neither comparing counts nor looking up each new id would
    // notice that 5 is gone.
    const RefreshCase cases[] = {
        {"same ids, new numbers", ARMY_COMMAND::UPDATE_ARMY, Army(0, {Unit(5, 1), Unit(4, 2)}), true, {4, 5}},
        {"same count, one unit replaced",
         ARMY_COMMAND::UPDATE_ARMY,
         Army(0, {Unit(4, 1), Unit(9, 2)}),
         false,
         {4, 9}},
        {"a unit left", ARMY_COMMAND::UPDATE_ARMY, Army(0, {Unit(4, 1)}), false, {4}},
        {"a duplicated id", ARMY_COMMAND::UPDATE_ARMY, Army(0, {Unit(4, 1), Unit(4, 2)}), false, {4}},
        {"the other tab, same ids",
         ARMY_COMMAND::GET_ARMY,
         Army(1, {Unit(4, 1, true, 1), Unit(5, 2, true, 1)}),
         false,
         {4, 5}},
    };
    for (const auto& c : cases) {
        auto* window = Open(Army(0, {Unit(4, 12), Unit(5, 7)}));
        ASSERT_NE(window, nullptr) << c.name;
        Frame(0.016);  // the first rows settle
        const auto before = Rows(window->currentArmyContent.Get());
        Receive(c.command, c.view);
        ASSERT_EQ(OnShow<Army::TrainingScript>(), window) << c.name;
        const auto after = Rows(window->currentArmyContent.Get());
        // Compares the row objects and not their texts: equal sets mean that no row was made or
        // destroyed.
        EXPECT_EQ(after == before, c.reused) << c.name;
        EXPECT_EQ(RowIds(window->currentArmyContent.Get()), c.ids) << c.name;
        // The window is closed so that the next case opens with rows of its own and does not
        // refresh the ones left by this case.
        window->ClosePopup();
        Settle();
    }
}

TEST_F(TrainingWindowTest, AnUpdateOfTheOtherArmyChangesNothing) {
    auto* window = Open(Army(0, {Unit(4, 12)}));
    ASSERT_NE(window, nullptr);
    // The numbers and the empty unit list differ from what is shown, so taking over any part of
    // this view would be visible below.
    Receive(ARMY_COMMAND::UPDATE_ARMY,
            R"({"armyType":1,"currentArmyBalance":9,"maxArmyBalance":9,"armyUnits":[]})");
    EXPECT_EQ(TextOf(window->armyBalance), "3/10");
    EXPECT_EQ(RowIds(window->currentArmyContent.Get()), std::set<int>{4});
}

TEST_F(TrainingWindowTest, TotalCountdownRunsToItsEndAndHides) {
    auto* window = Open(Army(0, {}, R"(,"totalTimeLeft":3000)"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->totalTimeParent.Get()));
    EXPECT_EQ(TextOf(window->totalTime), "00:00:03");
    // an update keeps the countdown as it was started
    Receive(ARMY_COMMAND::UPDATE_ARMY, Army(0, {}, R"(,"totalTimeLeft":60000)"));
    // Five seconds pass the 3 the countdown began with but fall far short of the 60 in the update.
    // The block could not be hidden below if the update had replaced the time.
    for (int i = 0; i < 5; ++i) {
        Frame(1.0);
    }
    EXPECT_FALSE(Shown(window->totalTimeParent.Get()));
    // The window lets go of its timer at the end, beyond merely hiding the text.
    EXPECT_FALSE(window->timerVisualizer);

    // a negative time is logged and shows nothing
    Receive(ARMY_COMMAND::GET_ARMY, Army(0, {}, R"(,"totalTimeLeft":-5)"));
    EXPECT_FALSE(Shown(window->totalTimeParent.Get()));
    EXPECT_NE(LogText().find("negative training time -5"), std::string::npos);
}

TEST_F(TrainingWindowTest, TrainableRowOpensTheHirePopupOrWaitsForItsScience) {
    // Unit 7 can be trained at once, while unit 8 names a science it needs. The presence of that
    // name is what locks the row.
    auto* window = Open(Army(1, {},
                             R"(,"trainingUnits":[{"id":7,"url":"u7","armyType":1},)"
                             R"({"id":8,"url":"u8","requirement":"Iron","armyType":1}])"));
    ASSERT_NE(window, nullptr);
    std::map<int, Army::TrainingUnit*> rows;
    for (auto* row : Rows(window->trainingUnitsContent.Get())) {
        auto* unit = row->GetComponent<Army::TrainingUnit>();
        rows[unit->unitId] = unit;
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(Shown(rows[7]->requirementParent.Get()));
    EXPECT_TRUE(rows[7]->btn->interactable());
    EXPECT_TRUE(Shown(rows[8]->requirementParent.Get()));
    EXPECT_EQ(TextOf(rows[8]->requirementText), "Требуется наука\nIron");
    EXPECT_FALSE(rows[8]->btn->interactable());
    // Called directly, because the row's button is already disabled and would not show whether the
    // handler holds back too.
    rows[8]->OnClick();
    EXPECT_TRUE(TakeRequests().empty()) << "a unit waiting for its science opens nothing";

    rows[7]->btn->InvokeAction();
    Settle();
    EXPECT_EQ(OnShow<Army::TrainingScript>(), nullptr) << "the army window closes";
    // The data is the unit id and the army type. No answer is fed in here, so the test ends with
    // the request and no hire popup appears.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12003, "[7,1]"}}));
}

TEST_F(TrainingWindowTest, HeroBlockRemovesTheHeroAndAsksTheListForItsArmy) {
    auto* window =
        Open(Army(1, {}, R"(,"heroView":{"heroId":3,"url":"ab%files/%common%1#hero_3","armyType":1})"));
    ASSERT_NE(window, nullptr);
    auto* hero = window->armyHero.Get();
    EXPECT_EQ(TextOf(hero->name), "Герой");
    EXPECT_TRUE(Shown(hero->removeHero));
    EXPECT_FALSE(Shown(hero->withoutHero.Get()));

    hero->removeHero->InvokeAction();
    // Only the army type is sent, since an army has a single hero and needs no hero id. The
    // display is refreshed later, by the answer to this command.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12006, "1"}}));
    // a refused removal asks nothing; a done one brings fresh numbers
    buffer.ExecuteCommand(12006, "false");
    EXPECT_TRUE(TakeRequests().empty());
    buffer.ExecuteCommand(12006, "true");
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{GET_DEFENCE}));

    // the list has a lower priority: the window makes way for it
    hero->addHero->InvokeAction();
    Settle();
    EXPECT_EQ(OnShow<Army::TrainingScript>(), nullptr);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{10, 10000, "3"}}));
}

// The view has no hero record, so the army type for the hero list can come only from the army view
// itself. The request must equal the one sent when the record names army 1.
TEST_F(TrainingWindowTest, DefenceArmyWithoutAHeroRecordAsksTheDefenceList) {
    auto* window = Open(Army(1, {}));
    ASSERT_NE(window, nullptr);
    auto* hero = window->armyHero.Get();
    EXPECT_EQ(TextOf(hero->name), "Нет героя");
    hero->removeHero->InvokeAction();  // hidden, and nothing to remove
    hero->addHero->InvokeAction();
    // A single request is expected for two presses: removing has no hero to work on and stays
    // silent, and only the hero list is asked for.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{10, 10000, "3"}}));
}

TEST_F(TrainingWindowTest, TabsAskForTheirArmyAndTheNewViewTakesTheSameWindow) {
    auto* window = Open(Army(0, {Unit(4, 12)}));
    ASSERT_NE(window, nullptr);
    auto* tabs = window->tabs.Get();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetActiveId(), 0);
    tabs->buttons.at(1)->buttonComponent->InvokeAction();
    // Pressing a tab just asks for the other army. The window changes when the view arrives, which
    // the next steps play through.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{GET_DEFENCE}));
    Receive(ARMY_COMMAND::GET_ARMY, Army(1, {Unit(2, 1, true, 1)}));
    // The same window object takes the new view, so switching tabs does not send the window
    // through the popup queue again.
    EXPECT_EQ(OnShow<Army::TrainingScript>(), window);
    EXPECT_EQ(window->armyType, Army::ARMY_TYPE::DEFENCE);
    EXPECT_EQ(RowIds(window->currentArmyContent.Get()), std::set<int>{2});
}

TEST_F(TrainingWindowTest, SpeedUpPanelBuysAndBringsTheArmyBack) {
    auto* window = Open(Army(0, {}, R"(,"trainingBoostAvailable":true)"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->trainingBoost->interactable());
    window->trainingBoost->InvokeAction();
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12007, "0"}}));
    buffer.ExecuteCommand(
        12007, R"({"armyType":0,"desc":"Finish now","cost":{"stuffType":1,"value":40,"url":"g"}})");
    // The panel belongs to the window and is not a popup of its own in the queue, which is why it
    // is fetched from the window.
    auto* panel = window->trainingBoostPanel();
    ASSERT_NE(panel, nullptr) << LogText();
    auto* boost = panel->GetComponent<Army::TrainingBoostScript>();
    EXPECT_EQ(TextOf(boost->desc), "Finish now");
    EXPECT_EQ(TextOf(boost->cost), "40");
    boost->buyButton->InvokeAction();
    boost->buyButton->InvokeAction();  // a second tap while it goes sends nothing more
    // One purchase for two taps, followed by the request for the army whose training was sped up.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12008, "0"}, GET_OFFENCE}));
    // The panel goes away only once a frame has run, so it is looked for after this step.
    Frame(0.016);
    EXPECT_EQ(window->trainingBoostPanel(), nullptr);
    EXPECT_EQ(OnShow<Army::TrainingScript>(), window) << "the window stays open";

    Receive(ARMY_COMMAND::UPDATE_ARMY, Army(0, {}, R"(,"trainingBoostAvailable":false)"));
    EXPECT_FALSE(window->trainingBoost->interactable());
}

// A press on the button and a broadcast both ask for closing before the queue has moved on. If
// each counted as a close of its own, the second would take away the popup that had just come up.
TEST_F(TrainingWindowTest, ClosingTwiceInOneFrameLeavesTheNextPopupInPlace) {
    auto* window = Open(Army(0, {Unit(4, 12)}));
    ASSERT_NE(window, nullptr);
    auto waiting = std::make_shared<BuildingInfoPopupView>();
    waiting->priority = 0;  // behind the army window
    waiting->header = "Barracks";
    Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, waiting);
    Settle();
    // The added popup has the lower priority and must wait, so the army window is still the one
    // being closed.
    ASSERT_EQ(OnShow<Army::TrainingScript>(), window);
    window->closeButton->InvokeAction();
    Messenger<>::Broadcast(Army::TRAINING_EVENT::CLOSE_TRAINING_POPUP);
    Settle();
    auto* next = OnShow<BuildingInfoPopupScript>();
    ASSERT_NE(next, nullptr) << LogText();
    // Comparing the view object itself shows that the popup on screen is the one that was waiting.
    EXPECT_EQ(next->currentView, waiting);
}

}  // namespace
}  // namespace ArmyTests
