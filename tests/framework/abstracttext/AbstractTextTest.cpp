/*
 * Checks how a text component turns phrase keys and plain values into the text it shows, and when
 * it follows a change of language. The fixture loads a small English and Russian table into the
 * global Localization instance and creates one object; tests add a TestText to it and read back
 * what was shown and how often it was set. The table and the clock are shared by the whole
 * process, so both are reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestText.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"

namespace {

class AbstractTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(std::make_shared<engine::ManualClock>());
        auto& table = engine::Localization::Instance();
        table.Reset();
        // If the table does not load, SetUp stops here and no label is created.
        ASSERT_TRUE(table.LoadFromText(R"({"EN": {"HELLO": "Hello", "LEVEL": "Level"},
                                           "RU": {"HELLO": "Привет", "LEVEL": "Уровень"}})"));
        object = engine::SceneObject::Create("Label");
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::Localization::Instance().Reset();
    }
    TestText* Add() { return object->AddComponent<TestText>(); }

    engine::SceneObject* object = nullptr;
};

struct TranslationCase {
    const char* name;
    const char* shownBefore;
    const char* key;
    const char* shownAfter;
    int sets;  // SetText calls made by UpdateTranslation
};

// Combines the fixture with a parameter, so each case runs with its own fresh table and object.
class UpdateTranslationTest : public AbstractTextTest,
                              public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(UpdateTranslationTest, ShowsThePhraseUnlessAKeyWithoutOneWouldBlankAText) {
    const auto& c = GetParam();
    auto* text = Add();
    // Written straight to the field, not through the setter, so setCount later holds only the
    // calls caused by localizedText.
    text->shown = c.shownBefore;
    text->localizedText(c.key);
    EXPECT_EQ(text->phraseName, c.key);
    EXPECT_EQ(text->shown, c.shownAfter);
    EXPECT_EQ(text->setCount, c.sets);
}

// The case names become part of the test names, which is why they contain only letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateTranslationTest,
    ::testing::Values(TranslationCase{"PhraseReplacesText", "old", "HELLO", "Hello", 1},
                      TranslationCase{"MissingPhraseKeepsText", "old", "NO_SUCH_KEY", "old", 0},
                      TranslationCase{"EmptyTextShowsEmptyPhrase", "", "NO_SUCH_KEY", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbstractTextTest, ValuesPassThroughTheFormat) {
    auto* text = Add();
    text->Text(5);
    EXPECT_EQ(text->shown, "5");
    EXPECT_EQ(text->textFormat, "{0}");
    text->textFormat = "x{0}";
    text->Text(1.5);
    EXPECT_EQ(text->Text(), "x1.5");
    text->localizedText("LEVEL");
    EXPECT_EQ(text->shown, "xLevel");
}

TEST_F(AbstractTextTest, DefaultKeyIsShownWhenTheComponentWakes) {
    auto component = std::make_unique<TestText>();
    // The key has to be set before the component is attached, because it is read when the
    // component wakes. Add() would attach it first, so the instance is built by hand and its
    // ownership passed on.
    component->defaultLocalizedText = "HELLO";
    auto* text = static_cast<TestText*>(object->AddComponentInstance(std::move(component)));
    EXPECT_EQ(text->phraseName, "HELLO");
    EXPECT_EQ(text->shown, "Hello");
}

// Compares an enabled text with one whose component is disabled and one whose object is inactive.
// Both of the latter keep the phrase they had before the switch.
TEST_F(AbstractTextTest, LanguageChangeUpdatesOnlyWhileEnabled) {
    auto* enabled = Add();
    enabled->localizedText("HELLO");
    auto* other = engine::SceneObject::Create("Other");
    auto* disabled = other->AddComponent<TestText>();
    disabled->localizedText("HELLO");
    disabled->SetEnabled(false);
    auto* hidden = engine::SceneObject::Create("Hidden")->AddComponent<TestText>();
    hidden->localizedText("HELLO");
    hidden->gameObject()->SetActive(false);

    // The language is given by name here and by code below; "Russian" selects the table's "RU"
    // entries.
    engine::Localization::Instance().SetLanguage("Russian");
    EXPECT_EQ(enabled->shown, "Привет");
    EXPECT_EQ(disabled->shown, "Hello");
    EXPECT_EQ(hidden->shown, "Hello");

    disabled->SetEnabled(true);
    engine::Localization::Instance().SetLanguage("EN");
    EXPECT_EQ(disabled->shown, "Hello");
    EXPECT_EQ(enabled->shown, "Hello");
}

// Passes if the language change does not reach the destroyed component. The frame in between lets
// the destruction take effect first, and the pointer to the text is not used afterwards.
TEST_F(AbstractTextTest, DestroyedTextNoLongerListens) {
    auto* text = Add();
    text->localizedText("HELLO");
    engine::Object::Destroy(object);
    engine::Runtime::RunFrame();
    engine::Localization::Instance().SetLanguage("RU");
    SUCCEED();
}

}  // namespace
