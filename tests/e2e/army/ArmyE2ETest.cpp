// The real client against devserver's army-and-heroes scenario: the barracks' radial menu opens the army
// window with the server's two armies, the town hall's opens the science list and its research window.
#include "base/army/TrainingScript.hpp"
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/science/ScienceInfoPopupScript.hpp"
#include "base/science/ScienceUpgradePopupScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

// Both tests reach a window the same way: TapMenuAction opens a cell's radial menu and presses one
// button, then WaitFor runs frames until the popup on show carries the expected script. SetUp
// starts only the server, so each test calls StartClient itself before anything that ticks frames.
class ArmyE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Has to follow the base SetUp, which points options.bundles at the test's own empty
        // folder; this call overwrites that with the built bundles.
        StartWithBuiltBundles("army-heroes.json");
    }
    template <class Script>
    Script* OnShow() {
        // Null both when no popup is up and when the current one carries another script, so it can
        // be polled while one window gives way to another.
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
    }
    template <class Script>
    Script* WaitFor(double seconds = 10.0) {
        Script* found = nullptr;
        // The assignment inside the predicate keeps the result of the last frame's check, so found
        // is null after a timeout and the script itself on success.
        RunUntil([&] { return (found = OnShow<Script>()) != nullptr; }, seconds);
        return found;
    }
    // Opens the cell's radial menu and taps its action button at `index`, as a player would.
    bool TapMenuAction(int cellId, size_t index) {
        auto* controller = Find<Base::BaseScript>();
        // A missing base or an unknown cell id gives false here; without the check, at() would
        // throw and hide the caller's message.
        if (controller == nullptr || !controller->cells.contains(cellId)) {
            return false;
        }
        auto* cell = controller->cells.at(cellId);
        Tap(cell->gameObject());
        engine::SceneObject* button = nullptr;
        RunUntil([&] {
            auto* menu = cell->menu.Get();
            auto* buttons = menu ? menu->Find("Buttons") : nullptr;
            // The index counts the children of "Buttons" from zero, so index 2 needs at least
            // three of them. Until the menu and that many buttons exist, the wait goes on.
            if (buttons != nullptr && buttons->children().size() > index) {
                button = buttons->children()[index];
            }
            return button != nullptr;
        });
        if (button == nullptr) {
            return false;
        }
        RunFor(1.0);  // the buttons fly out
        // Tap works out the screen point once, at the call, so a button still in flight could have
        // moved away before the click lands.
        Tap(button);
        return true;
    }
};

TEST_F(ArmyE2ETest, BarracksMenuOpensTheArmyWindowOnBothTabs) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    ASSERT_TRUE(TapMenuAction(2, 2)) << "no army button on the barracks";
    auto* window = WaitFor<Army::TrainingScript>();
    ASSERT_NE(window, nullptr) << "the army window did not open";
    // Comparing the whole list also proves the number of requests: one for the first tab, and no
    // repeats.
    EXPECT_EQ(Received(12, 12000), std::vector<std::string>{"0"});
    ASSERT_TRUE(RunUntil([&] { return window->currentArmyContent->children().size() == 3; }));
    EXPECT_EQ(window->trainingUnitsContent->children().size(), 3u);
    EXPECT_EQ(window->armyBalance->Text(), "62/120");

    Tap(window->tabs->buttons.at(1)->gameObject());
    ASSERT_TRUE(RunUntil([&] { return window->armyType == Army::ARMY_TYPE::DEFENCE; }));
    // The second tab adds its own request after the first, in that order; asking for "0" again
    // would make this fail.
    EXPECT_EQ(Received(12, 12000), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(window->armyBalance->Text(), "35/80");
    // Compares pointers: the tab switch keeps the same script object, which is why window could
    // still be read above.
    EXPECT_EQ(OnShow<Army::TrainingScript>(), window) << "the new view takes the same window";
}

TEST_F(ArmyE2ETest, TownHallMenuOpensTheSciencesAndAResearch) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    ASSERT_TRUE(TapMenuAction(0, 3)) << "no science button on the town hall";
    auto* list = WaitFor<Science::ScienceInfoPopupScript>();
    ASSERT_NE(list, nullptr) << "the science list did not open";
    ASSERT_TRUE(RunUntil([&] { return list->scienceItemsContainer->children().size() == 3; }));
    EXPECT_TRUE(list->activeResearchGroupGO->activeSelf());

    RunFor(0.3);
    // the first tile, under the HUD's player block: the window is above the HUD
    Tap(list->scienceItemsContainer->children()[0]);
    auto* research = WaitFor<Science::ScienceUpgradePopupScript>();
    ASSERT_NE(research, nullptr) << "the research window did not open";
    EXPECT_EQ(Received(13, 13001), std::vector<std::string>{"[0,1]"});
    Tap(research->backBtn->gameObject());
    // The list is looked up afresh, because the pointer from before the research window may not be
    // the reopened one.
    ASSERT_NE(WaitFor<Science::ScienceInfoPopupScript>(), nullptr) << "back reopens the list";
    // One request came from the first opening and one from the return, so reopening asks the
    // server again.
    EXPECT_EQ(Received(13, 13000), (std::vector<std::string>{"0", "0"}));
}

}  // namespace
