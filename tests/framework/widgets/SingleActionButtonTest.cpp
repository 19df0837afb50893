/*
 * Exercises a button that holds one action: a click runs the action and then plays the click
 * sound, a new binding replaces the old one, and an exception from the action ends up in the log.
 * SetUp puts one fresh button on the fixture's canvas, and the tests reach it through injected
 * clicks or by calling it directly. Results are read from a click counter and from the sounds the
 * silent backend recorded.
 */
#include "WidgetsFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <stdexcept>

namespace {

class SingleActionButtonTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // The button covers (0, 0) to (100, 100), so the clicks at (50, 50) below land in its
        // middle.
        button = Control<SingleActionButton>("Button", {0, 0, 100, 100});
        Frame();
    }
    SingleActionButton* button = nullptr;
    int clicks = 0;
};

struct ClickCase {
    const char* label;
    bool bind;
    bool interactable;
    bool withSound;
    int actions;
    size_t sounds;
};

TEST_F(SingleActionButtonTest, AClickRunsTheActionThenSoundsOnce) {
    const ClickCase cases[] = {
        {"bound", true, true, true, 1, 1},
        {"without_sound", true, true, false, 1, 0},
        {"not_interactable", true, false, true, 0, 0},
        {"unbound", false, true, true, 0, 1},
    };
    for (const auto& c : cases) {
        // The cases share one button and one backend, so both counts start again here; otherwise
        // the sound of "bound" would also be counted in "without_sound".
        clicks = 0;
        silent->ClearPlayed();
        // 99 is a count no case reaches: if the action ran without recording, the check for 0
        // below would fail instead of passing by chance.
        size_t soundsBeforeAction = 99;
        button->SetOnClick([&] {
            ++clicks;
            soundsBeforeAction = ClickSounds();
        });
        if (!c.bind) {
            // Null takes the action away but not the sound: "unbound" expects 0 runs and 1 sound.
            button->SetOnClick(nullptr);
        }
        // Set after the binding, because SetOnClick also writes the sound switch, as its second
        // argument in the next test shows.
        button->withSound = c.withSound;
        button->SetInteractable(c.interactable);
        Click({50, 50});
        EXPECT_EQ(clicks, c.actions) << c.label;
        EXPECT_EQ(ClickSounds(), c.sounds) << c.label;
        if (c.actions > 0) {
            EXPECT_EQ(soundsBeforeAction, 0u) << c.label << ": the action runs before the sound";
        }
    }
}

TEST_F(SingleActionButtonTest, BindingAgainReplacesTheAction) {
    int first = 0;
    button->SetOnClick([&] { ++first; });
    button->SetOnClick([&] { ++clicks; }, false);
    Click({50, 50});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_EQ(ClickSounds(), 0u) << "the second binding turned the sound off";
}

TEST_F(SingleActionButtonTest, InvokeActionRunsEvenWhenNotInteractableAndIsSilent) {
    button->SetOnClick([&] { ++clicks; });
    button->SetInteractable(false);
    // A direct call skips both the interactable check and the sound, which belong to the click
    // path.
    button->InvokeAction();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClickSounds(), 0u);
}

TEST_F(SingleActionButtonTest, AFailingActionIsLoggedAndTheGameGoesOn) {
    button->SetOnClick([] { throw std::runtime_error("boom"); });
    // The capture has to exist before the click, or it would miss the entry.
    engine::LogCapture log;
    Click({50, 50});
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Click on 'Canvas/Button' failed: boom"));
    EXPECT_EQ(ClickSounds(), 1u) << "the sound still follows";
    // A second action on the same button shows that neither the button nor the click handling was
    // left broken by the exception.
    button->SetOnClick([&] { ++clicks; });
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SingleActionButtonTest, WithoutAPlayerTheButtonIsSilent) {
    // The player must be gone before the click, hence the frame and the check of Instance; audio
    // may not be used after this.
    engine::Object::Destroy(audio->gameObject());
    Frame();
    ASSERT_EQ(AudioScript::Instance, nullptr);
    button->SetOnClick([&] { ++clicks; });
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(silent->played().empty());
}

struct DownRecorder : engine::Component, engine::ui::IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(engine::ui::PointerEventData&) override { ++downs; }
};

TEST_F(SingleActionButtonTest, TheAdditionalHandlerGetsPressesUntilItGoes) {
    // The recorder's object is outside the canvas and has no image, so a press can reach it only
    // by way of the button.
    auto* recorder = engine::SceneObject::Create("Tutorial")->AddComponent<DownRecorder>();
    button->SetAdditionalHandler(recorder);
    Click({50, 50});
    EXPECT_EQ(recorder->downs, 1);
    engine::Object::Destroy(recorder->gameObject());
    Frame();
    EXPECT_EQ(button->additionalHandler(), nullptr);
    Click({50, 50});  // must not reach the destroyed handler
}

TEST_F(SingleActionButtonTest, SetSpriteGoesOnTheButtonImage) {
    auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4, "icon"));
    button->SetSprite(sprite);
    EXPECT_EQ(button->GetComponent<engine::ui::Image>()->sprite(), sprite);
}

TEST_F(SingleActionButtonTest, TemplatesBindTheSoundSwitchAndTheButtonFields) {
    // The template names its components by type, so both registrations come before Instantiate.
    engine::ui::UiComponentTypes::Register();
    WidgetComponentTypes::Register();
    auto t = engine::Template::Parse("Row", R"({"name": "Row", "rect": {}, "components": [
        {"type": "UI::Image"},
        {"type": "SingleActionButton", "withSound": false, "interactable": false}]})");
    ASSERT_TRUE(t);
    auto* row = engine::TemplateLoader::Instantiate(*t, canvasObject);
    ASSERT_TRUE(row);
    auto* bound = row->GetComponent<SingleActionButton>();
    ASSERT_TRUE(bound);
    EXPECT_FALSE(bound->withSound);
    EXPECT_FALSE(bound->interactable());
}

}  // namespace
