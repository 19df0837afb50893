// The real client with tutorials on against devserver's base scenario: the server's main tutorial shows
// its first step over the town hall, a real tap on the highlight opens the town hall's menu, and the next
// steps point at the menu's upgrade button and the upgrade popup; every step passed reaches the server.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/tutorial/Tutorial.hpp"
#include "framework/tutorial/TutorialParent.hpp"
#include "framework/tutorial/TutorialUIScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <cmath>

namespace {

class TutorialE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        options.tutorials = true;
        StartWithBuiltBundles();
    }
    // The overlay while it shows a step, or nullptr.
    static Tutorial::TutorialUIScript* ShownOverlay() {
        auto* host = Tutorial::TutorialParent::Current();
        auto* script = host ? dynamic_cast<Tutorial::Tutorial*>(host->script.Get()) : nullptr;
        auto* overlay = script ? script->tutorialUI.Get() : nullptr;
        return overlay && overlay->gameObject()->activeInHierarchy() ? overlay : nullptr;
    }
};

TEST_F(TutorialE2ETest, FirstStepsRunOverTheBaseAndAreReported) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    EXPECT_EQ(Received(16, 16002), std::vector<std::string>{"\"Base\""});
    Tutorial::TutorialUIScript* overlay = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (overlay = ShownOverlay()) != nullptr; })) << "no step shown";
    EXPECT_EQ(overlay->descriptionText.Get()->text(), "Welcome, commander! Tap the <b>town hall</b>.");
    RunFor(0.3);
    Screenshot("tutorial.png", "TUTORIAL_E2E_SCREENSHOT");

    // the highlight lies over the town hall
    auto* hall = Find<Base::BaseScript>()->cells.at(0);
    auto* target = overlay->targetImage.Get()->gameObject();
    const engine::Vec2 highlight = ScreenPointOf(target);
    const engine::Vec2 cell = ScreenPointOf(hall->gameObject());
    EXPECT_LT(std::hypot(highlight.x - cell.x, highlight.y - cell.y), 8.0f)
        << "highlight at " << highlight.x << "," << highlight.y << ", town hall at " << cell.x << ","
        << cell.y;

    Tap(target);
    ASSERT_TRUE(RunUntil([&] { return Count(16, 16001) == 1; })) << "step 0 not reported";
    EXPECT_EQ(Received(16, 16001), std::vector<std::string>{"[1,0]"});
    EXPECT_EQ(Received(2, 2007), std::vector<std::string>{"0"}) << "the tap reached the town hall once";
    ASSERT_NE(hall->menu.Get(), nullptr);

    // the menu's upgrade button, shown as a clone on the overlay
    ASSERT_TRUE(RunUntil([&] {
        overlay = ShownOverlay();
        return overlay && !overlay->cloneTR.Get()->children().empty();
    })) << "the upgrade button was not highlighted";
    Tap(overlay->targetButton.Get()->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Count(16, 16001) == 2; })) << "step 1 not reported";
    EXPECT_EQ(Received(16, 16001).back(), "[1,1]");
    EXPECT_EQ(Count(2, 2002), 1u) << "the upgrade information was asked for";
}

}  // namespace
