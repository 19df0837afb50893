/*
 * Checks how TextWrapper and RichTextWrapper put values, markup, colour and translated text on the
 * Label of their own object. A value given to Text passes through the wrapper's format and is then
 * read back from the label. The last test drives the label through the shared Localization table
 * instead, where waking the component and changing the language both set the text. Runtime and
 * Localization are global, so the fixture clears them after each test.
 */
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/text/RichTextWrapper.hpp"
#include "framework/text/TextWrapper.hpp"

#include <gtest/gtest.h>

namespace {

class TextWrappers : public ::testing::Test {
protected:
    // Localization is a single shared table, so without the reset the keys and language of one
    // test would reach the next.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Localization::Instance().Reset();
    }
};

TEST_F(TextWrappers, ShowValuesThroughTheFormatOnTheirLabel) {
    auto* object = engine::SceneObject::Create("t");
    auto* label = object->AddComponent<engine::ui::Label>();
    auto* plain = object->AddComponent<TextWrapper>();
    plain->Text(42);
    EXPECT_EQ(label->text(), "42");
    EXPECT_EQ(plain->textFormat, "{0}") << "an empty format becomes {0} and is kept";
    plain->textFormat = "x{0}";
    // The markup reaches the label as plain characters, because this wrapper leaves richText off.
    plain->Text("<b>5</b>");
    EXPECT_EQ(label->text(), "x<b>5</b>");
    EXPECT_FALSE(label->richText());

    auto* richObject = engine::SceneObject::Create("r");
    auto* richLabel = richObject->AddComponent<engine::ui::Label>();
    auto* rich = richObject->AddComponent<RichTextWrapper>();
    rich->Text("<color=#D82E00FF>7</color>");
    // Nothing in the test turns this on: RichTextWrapper does it for its label.
    EXPECT_TRUE(richLabel->richText());
    EXPECT_EQ(rich->text(), "<color=#D82E00FF>7</color>");
    rich->SetColor(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(richLabel->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(TextWrappers, RichTextWithoutLabelLogsAndShowsNothing) {
    // Capturing starts before the component exists, so the error is found whether it is logged on
    // waking or on the call to Text.
    engine::LogCapture log;
    auto* object = engine::SceneObject::Create("lonely");
    auto* rich = object->AddComponent<RichTextWrapper>();
    rich->Text("hello");
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "lonely"));
    // With no label to read from, the getter returns empty text.
    EXPECT_EQ(rich->text(), "");
}

TEST_F(TextWrappers, DefaultKeyIsTranslatedAndFollowsTheLanguage) {
    auto& table = engine::Localization::Instance();
    ASSERT_TRUE(
        table.LoadFromText(R"({"EN":{"GENERAL_COLLECT":"Collect"},"RU":{"GENERAL_COLLECT":"Собрать"}})"));
    auto* object = engine::SceneObject::Create("t");
    // The object is inactive while it is put together, so the key is already set when the wrapper
    // wakes. On an active object it would wake inside AddComponent, with no key yet.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::ui::Label>();
    auto* text = object->AddComponent<RichTextWrapper>();
    text->defaultLocalizedText = "GENERAL_COLLECT";
    // Activation wakes the wrapper, which looks up the key and fills the label without a call to
    // Text.
    object->SetActive(true);
    EXPECT_EQ(label->text(), "Collect");
    // The label follows the language change by itself; the object is not woken again.
    table.SetLanguage("RU");
    EXPECT_EQ(label->text(), "Собрать");
}

}  // namespace
