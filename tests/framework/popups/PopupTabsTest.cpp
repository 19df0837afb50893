/*
 * Builds a row of tabs from JSON templates and checks how it reacts when its buttons are clicked:
 * which action runs, which tab looks active, and whether a click sounds. The fixture first sets up
 * the clock, the component types, a scene and a sound player on a silent audio backend; MakeRow
 * then loads the row and hands back its script. Clicks are made by invoking a button's onClick,
 * and sounds are counted from what the silent backend recorded.
 */
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A short silent 8 kHz mono WAV.
std::vector<uint8_t> Wav() {
    std::vector<uint8_t> b;
    // WAV numbers are stored with the lowest byte first: 8000, or 0x1F40, is written as 40 1F 00
    // 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    // 80 samples at 8000 per second last 10 ms; at two bytes each they make 160 bytes of data.
    const uint32_t samples = 80;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the eight bytes up to and including itself: 36 bytes of remaining
    // header plus 160 of data give 196 for a file of 204.
    put32(36 + samples * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format block is 16 bytes long: PCM, one channel, 8000 samples per second, 16000 bytes
    // per second, 2 bytes per frame and 16 bits per sample. These must agree with each other, so a
    // change of rate or width touches several of them.
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(samples * 2);
    // Zero is silence in signed 16-bit samples, so filling up with zeros completes the data.
    b.resize(b.size() + samples * 2, 0);
    return b;
}

// Writes the JSON of one tab, whose parts refer to each other by path: Tab0 finds its label at
// "#Tab0/Text" and its button and rectangle at "#Tab0". The name goes in unescaped, so it must not
// contain quotes or backslashes.
std::string Tab(const std::string& name, int id, float height) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [200, )" + std::to_string(height) +
           R"(]}, "components": [{"type": "SingleActionButton"}, {"type": "PopupTabGroupScript::TabButton",
           "textComponent": "#)" +
           name + R"(/Text", "activeTextColor": "#FF0000", "inactiveTextColor": "#0000FF",
           "buttonComponent": "#)" +
           name + R"(", "actionId": )" + std::to_string(id) + R"(, "mainRT": "#)" + name + R"("}],
           "children": [{"name": "Text", "components": [{"type": "UI::Text"}]}]})";
}

class PopupTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(clock);
        // Component types have to be registered before a template that names them is instantiated.
        engine::ui::UiComponentTypes::Register();
        WidgetComponentTypes::Register();
        engine::SceneManager::RegisterScene("Tabs", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Tabs");
        audio = &engine::Audio::UseSilentBackend();
        auto* sound = engine::SceneObject::Create("Sound");
        sound->AddComponent<engine::AudioSource>();
        auto* player = sound->AddComponent<AudioScript>();
        player->ButtonClick = engine::AudioClip::Decode("click", Wav());
        // Without a decoded clip no click could sound, and the check for a silent first selection
        // would pass for the wrong reason.
        ASSERT_NE(player->ButtonClick, nullptr);
    }
    void TearDown() override {
        // The engine goes down first, while the test's clock is still installed.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }

    // tabs is the inside of a JSON list of references, such as "#Tab0", "#Tab1". The three tab
    // objects are created in any case; the argument decides which of them the row knows about.
    // Returns null if the template does not load, so callers assert on the result.
    PopupTabGroupScript* MakeRow(const std::string& tabs) {
        library->AddTemplate("Row", R"({"name": "Row", "components": [{"type": "PopupTabGroupScript",
            "buttonInspector": [)" + tabs +
                                        R"(]}], "children": [)" + Tab("Tab0", 0, 100) + "," +
                                        Tab("Tab1", 1, 100) + "," + Tab("Tab2", 2, 100) + "]}");
        auto t = library->LoadTemplate("Row");
        auto* row = t ? engine::TemplateLoader::Instantiate(*t) : nullptr;
        return row ? row->GetComponent<PopupTabGroupScript>() : nullptr;
    }
    SingleActionButton* ButtonOf(PopupTabGroupScript* row, int id) {
        // The key is the tab's actionId; at throws for an id the row does not hold instead of
        // adding an empty entry.
        return row->buttons.at(id)->buttonComponent.Get();
    }
    // Counts everything played since SetUp, so the expected numbers are totals and not steps.
    size_t Clicks() const { return audio->played().size(); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SilentAudioBackend* audio = nullptr;
};

// The 100-high tabs exist as children but are not listed, so the row has nothing to measure and
// keeps its own sizes.
TEST_F(PopupTabsTest, RowWithoutTabsKeepsTheDefaultHeights) {
    auto* row = MakeRow("");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->yDefaultSize, 110.5f);
    EXPECT_FLOAT_EQ(row->yActiveSize, 114.0f);
}

TEST_F(PopupTabsTest, ClicksRunTheTabActionsStyleTheActiveTabAndSoundAfterTheFirst) {
    auto* row = MakeRow(R"("#Tab0", "#Tab1", "#Tab2")");
    ASSERT_NE(row, nullptr);
    // The listed tabs are 100 high and the active one is 3.5 higher, the same difference as
    // between the defaults 110.5 and 114.
    EXPECT_FLOAT_EQ(row->yActiveSize, 103.5f);
    std::vector<int> ran;
    // The 0 picks the tab selected at the start, whose action runs during this call and not at a
    // later click.
    row->SetOnTabClickedActions(
        {{0, [&] { ran.push_back(0); }}, {1, [&] { ran.push_back(1); }}, {2, [&] { ran.push_back(2); }}}, 0,
        true);
    EXPECT_EQ(ran, std::vector<int>{0});
    EXPECT_EQ(Clicks(), 0u);  // the first selection is silent
    // The active tab's button is switched off, so it cannot be clicked again; it comes back on
    // when another tab is chosen.
    EXPECT_FALSE(ButtonOf(row, 0)->interactable());
    EXPECT_FLOAT_EQ(row->buttons.at(0)->mainRT->rect().height, 103.5f);

    // Moving from tab 0 to tab 2 must undo the old tab as well as style the new one: tab 0 is
    // enabled, turns blue and shrinks from 103.5 to 100, while tab 2 is disabled and turns red.
    ButtonOf(row, 2)->onClick.Invoke();
    EXPECT_EQ(ran, (std::vector<int>{0, 2}));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(row->GetActiveId(), 2);
    EXPECT_EQ(row->GetPreviousId(), 0);
    EXPECT_TRUE(ButtonOf(row, 0)->interactable());
    EXPECT_FALSE(ButtonOf(row, 2)->interactable());
    EXPECT_EQ(row->buttons.at(2)->textComponent->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(row->buttons.at(0)->textComponent->color(), (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(row->buttons.at(0)->mainRT->rect().height, 100.0f);
}

}  // namespace
