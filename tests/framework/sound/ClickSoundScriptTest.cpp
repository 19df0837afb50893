/*
 * Checks that a button with ClickSoundScript settles at the press, and not at the release, whether
 * a tap sounds. The test sets the button's interactable switch before each end of an injected
 * touch and counts the click sounds after it.
 */
#include "engine/ui/Button.hpp"
#include "framework/sound/ClickSoundScript.hpp"
#include "tests/framework/widgets/WidgetsFixture.hpp"

namespace {

class ClickSoundScriptTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        button = Control<engine::ui::Button>("Plain", {0, 0, 100, 100});
        button->gameObject()->AddComponent<ClickSoundScript>();
        Frame();
    }
    // A tap whose button switch changes between the press and the release.
    void TapChangingBetween(bool atPress, bool atRelease) {
        button->SetInteractable(atPress);
        engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, {50, 50});
        Frame();
        button->SetInteractable(atRelease);
        engine::Input::InjectTouch(0, engine::TouchPhase::ENDED, {50, 50});
        Frame();
        Frame();
    }
    engine::ui::Button* button = nullptr;
};

TEST_F(ClickSoundScriptTest, TheSwitchAtThePressDecides) {
    const struct {
        bool atPress;
        bool atRelease;
        size_t sounds;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 0}, {false, false, 0}};
    for (const auto& c : cases) {
        // Emptying the record first makes the count belong to one tap: {true, false} still gives
        // 1, while {false, true} gives 0.
        silent->ClearPlayed();
        TapChangingBetween(c.atPress, c.atRelease);
        EXPECT_EQ(ClickSounds(), c.sounds) << "press " << c.atPress << ", release " << c.atRelease;
    }
}

}  // namespace
