/*
 * Checks sliders, toggles, toggle groups and input fields, through direct calls and through
 * injected touches, clicks, text and keys. Tests build a widget on the fixture's canvas, drive it
 * and compare its final state. Where notifications matter, listeners append to a local vector, so
 * the number and order of calls are checked as well. Injected input takes effect when a frame
 * runs, so a Frame or Click comes before the check, while direct setters are checked at once.
 */
#include "UiFixture.hpp"

#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <string>
#include <vector>

using engine::Vec2;
using engine::ui::Notify;

namespace {

class WidgetsTest : public UiFixture {};

// The expected calls are the values the listener receives, in order; an empty list means that it
// must stay silent.
struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    Notify notify;
    float expectedValue;
    std::vector<float> expectedCalls;
};

// A new slider stands at 0, which is why setting 0 changes nothing and NaN leaves 0 behind.
// Listeners hear the value after adjustment: 25 arrives as 10, and 3.6 arrives as 4 with whole
// numbers on.
const SliderCase kSliderCases[] = {
    {"NotifiesTheNewValue", 0, 10, false, 4.5f, Notify::Yes, 4.5f, {4.5f}},
    {"ProgrammaticChangeStaysSilent", 0, 10, false, 4.5f, Notify::No, 4.5f, {}},
    {"ClampedToTheRange", 0, 10, false, 25, Notify::Yes, 10, {10}},
    {"WholeNumbersRound", 0, 10, true, 3.6f, Notify::Yes, 4, {4}},
    {"SameValueIsNoChange", 0, 10, false, 0, Notify::Yes, 0, {}},
    {"NaNIsIgnored", 0, 10, false, std::numeric_limits<float>::quiet_NaN(), Notify::Yes, 0, {}},
};

// UiFixture is already a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SliderValues : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValues, SetValue) {
    const auto& c = GetParam();
    auto* slider =
        Rect(canvasObject, "Slider", {0, 0, 200, 20})->gameObject()->AddComponent<engine::ui::Slider>();
    // The limits and rounding are set before the listener is attached, so the setup cannot add to
    // the recorded calls.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    std::vector<float> calls;
    slider->onValueChanged.AddListener([&](float v) { calls.push_back(v); });
    slider->SetValue(c.set, c.notify);
    EXPECT_FLOAT_EQ(slider->value(), c.expectedValue);
    EXPECT_EQ(calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderValues, ::testing::ValuesIn(kSliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The slider spans x from 100 to 300. A touch at 150 is 50 / 200 of the way, giving 25 out of 100,
// and one at 250 is 150 / 200, giving 75.
TEST_F(WidgetsTest, SliderFollowsTheFingerAndMovesItsFill) {
    auto* rt = Rect(canvasObject, "Slider", {100, 100, 200, 20});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* slider = rt->gameObject()->AddComponent<engine::ui::Slider>();
    auto* area = engine::ui::RectTransform::Of(engine::SceneObject::Create("Fill Area", rt->gameObject()));
    // Anchors on opposite corners with no size delta stretch the area over the whole slider, so
    // the fill's anchor is a fraction of the slider's full width.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    auto* fill = Rect(area->gameObject(), "Fill", {0, 0, 0, 0});
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    slider->SetMaxValue(100);
    std::vector<float> calls;
    slider->onValueChanged.AddListener([&](float v) { calls.push_back(v); });
    Frame();
    engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, {150, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 25);
    engine::Input::InjectTouch(0, engine::TouchPhase::MOVED, {250, 110});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 75);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    // The finger lifts far beyond the right end, yet the value does not jump to 100: the release
    // adds no third call.
    engine::Input::InjectTouch(0, engine::TouchPhase::ENDED, {500, 110});
    Frame();
    EXPECT_EQ(calls, (std::vector<float>{25, 75}));
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyWhenAsked) {
    auto* toggle =
        ImageAt(canvasObject, "Toggle", {0, 0, 50, 50})->gameObject()->AddComponent<engine::ui::Toggle>();
    auto* check = ImageAt(toggle->gameObject(), "Check", {0, 0, 50, 50});
    toggle->SetGraphic(check);
    std::vector<bool> calls;
    toggle->onValueChanged.AddListener([&](bool on) { calls.push_back(on); });
    // Puts the toggle into a known state without a call. The check graphic follows even a silent
    // change, as its alpha of 0 shows.
    toggle->SetIsOn(false, Notify::No);
    EXPECT_FLOAT_EQ(check->fadeAlpha(), 0.0f);
    // Leaving out the second argument notifies, so this is the first recorded call.
    toggle->SetIsOn(true);
    EXPECT_EQ(calls, (std::vector<bool>{true}));
    Frame();
    // The check covers the whole toggle, and the click still has to reach the toggle behind it.
    Click({25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvasObject->AddComponent<engine::ui::ToggleGroup>();
    std::vector<engine::ui::Toggle*> toggles;
    std::vector<std::string> calls;
    for (int i = 0; i < 3; ++i) {
        auto* t = ImageAt(canvasObject, "T", {float(i) * 100, 0, 50, 50})
                      ->gameObject()
                      ->AddComponent<engine::ui::Toggle>();
        // The state is set before joining the group, so the group receives one toggle that is on
        // and two that are off. The listener comes last and records none of this.
        t->SetIsOn(i == 0, Notify::No);
        t->SetGroup(group);
        // The index is captured by value because the loop variable changes; the list is shared by
        // reference, so calls from all three toggles land in one order.
        t->onValueChanged.AddListener(
            [&calls, i](bool on) { calls.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frame();
    // The second toggle spans x from 100 to 150, so this hits its centre.
    Click({125, 25});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle that loses its place reports before the one that takes over.
    EXPECT_EQ(calls, (std::vector<std::string>{"0-", "1+"}));
    // Clicking the one that is on does not leave the group empty.
    Click({125, 25});
    EXPECT_TRUE(toggles[1]->isOn());
    // A silent change still applies the group's rule, and the toggle it turns off is silent too:
    // the count below stays at 2.
    toggles[2]->SetIsOn(true, Notify::No);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(calls.size(), 2u);
    // Once switching off is allowed, the group may end with no toggle on.
    group->SetAllowSwitchOff(true);
    group->SetAllTogglesOff(Notify::No);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextUpToItsLimitAndEndsOnReturn) {
    auto* rt = Rect(canvasObject, "Field", {0, 0, 300, 40});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* field = rt->gameObject()->AddComponent<engine::ui::InputField>();
    auto* label =
        Rect(rt->gameObject(), "Text", {0, 0, 300, 40})->gameObject()->AddComponent<engine::ui::Label>();
    // The label covers the whole field, so it is kept out of hit testing and the click lands on
    // the field's own image.
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetCharacterLimit(5);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Frame();
    Click({10, 10});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(engine::Input::textInputActive());
    // Five characters but seven bytes, since each Cyrillic letter takes two. A limit counted in
    // bytes would have cut this text.
    engine::Input::InjectText("Ёж<b>");  // Cyrillic counts by characters; markup stays text
    Frame();
    EXPECT_EQ(field->text(), "Ёж<b>");
    engine::Input::InjectText("xyz");
    Frame();
    EXPECT_EQ(field->text(), "Ёж<b>");  // the limit is reached
    engine::Input::InjectKey(engine::KeyCode::BACKSPACE, true);
    Frame();
    EXPECT_EQ(field->text(), "Ёж<b");
    // Rich text is off on the label, so typed markup is shown as typed.
    EXPECT_FALSE(label->richText());
    EXPECT_EQ(label->text(), "Ёж<b");
    engine::Input::InjectKey(engine::KeyCode::RETURN, true);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ёж<b"}));
    // Each accepted injection counts as one change, however many characters it holds. The xyz that
    // did not fit adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ёж<b>", "Ёж<b"}));
    // The limit of 5 also cuts text set from code, and Notify::No keeps the list of changes as it
    // was.
    field->SetText("abcdefgh", Notify::No);
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetsTest, EscapeRestoresTheTextTheFieldHadAndEndsEditing) {
    auto* rt = Rect(canvasObject, "Field", {0, 0, 300, 40});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* field = rt->gameObject()->AddComponent<engine::ui::InputField>();
    // The integer type filters input character by character: of "3a4" the 3 and the 4 are kept and
    // join the existing 12, giving 1234.
    field->SetContentType(engine::ui::InputField::ContentType::INTEGER_NUMBER);
    // This is the text that Escape must bring back after the edit.
    field->SetText("12", Notify::No);
    Frame();
    Click({10, 10});
    engine::Input::InjectText("3a4");
    Frame();
    EXPECT_EQ(field->text(), "1234");
    engine::Input::InjectKey(engine::KeyCode::ESCAPE, true);
    Frame();
    EXPECT_EQ(field->text(), "12");
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::ESCAPE));  // game code still sees the back key
}

}  // namespace
