/*
 * Exercises the phrase table: lookup, choice of language, change events, and loading or merging
 * JSON. The table is one shared instance, so the fixture resets it around each test and starts
 * from a small table in two languages. Tests then switch language or load more text, and watch the
 * effect through Translate, through counters in subscribed callbacks, and through captured log
 * lines. A failed load must leave both the phrases and the subscribers untouched.
 */
#include "engine/platform/Localization.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.hpp"

namespace {

// GENERAL_LEVEL exists only in EN, which lets a test ask for a phrase that another language has.
constexpr const char* TABLE = R"({"EN": {"GENERAL_OK": "OK", "GENERAL_LEVEL": "Level"},
                                  "RU": {"GENERAL_OK": "Хорошо"}})";

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        table.Reset();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // an empty table.
        ASSERT_TRUE(table.LoadFromText(TABLE));
    }
    void TearDown() override {
        table.Reset();
        std::error_code ignored;
        // Many tests write no file. The error_code overload also keeps a failed removal from
        // throwing out of TearDown.
        std::filesystem::remove(path_, ignored);
    }

    std::string WriteFile(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the file is complete when its
        // path is returned.
        std::ofstream(path_, std::ios::binary) << text;
        return path_.string();
    }

    engine::Localization& table = engine::Localization::Instance();

private:
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("localization_test_" + std::to_string(::getpid()) + ".json");
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
    EXPECT_EQ(table.GetLanguage(), "EN");
    EXPECT_EQ(table.Translate("GENERAL_OK"), "OK");
    table.SetLanguage("RU");
    EXPECT_EQ(table.Translate("GENERAL_OK"), "Хорошо");
    EXPECT_EQ(table.GetLanguageName(), "Russian");
}

TEST_F(LocalizationTest, MissingKeyOrLanguageGivesEmptyText) {
    EXPECT_EQ(table.Translate("NO_SUCH_KEY"), "");
    EXPECT_FALSE(table.HasPhrase("NO_SUCH_KEY"));
    table.SetLanguage("RU");
    EXPECT_EQ(table.Translate("GENERAL_LEVEL"), "");  // no fallback to another language
    engine::LogCapture log;
    // An unknown language is still accepted as a choice: it logs a warning and lookups give empty
    // text.
    table.SetLanguage("DE");
    EXPECT_EQ(table.Translate("GENERAL_OK"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no phrases for language DE"));
}

TEST_F(LocalizationTest, LanguageAcceptsCodesInAnyCaseAndEnglishNames) {
    table.SetLanguage("Russian");
    EXPECT_EQ(table.GetLanguage(), "RU");
    table.SetLanguage("en");
    EXPECT_EQ(table.GetLanguage(), "EN");
    EXPECT_EQ(table.GetLanguageName(), "English");
}

TEST_F(LocalizationTest, LanguageChangeEventFiresOnlyOnChange) {
    int calls = 0;
    std::string seen;
    const auto id = table.SubscribeLanguageChanged([&] {
        ++calls;
        // Translating inside the callback shows that the new language is already in force when the
        // event fires.
        seen = table.Translate("GENERAL_OK");
    });
    table.SetLanguage("RU");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "Хорошо");
    // The name resolves to RU, which is already current, so the count stays at 1.
    table.SetLanguage("Russian");
    EXPECT_EQ(calls, 1);
    table.UnsubscribeLanguageChanged(id);
    table.SetLanguage("EN");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, SubscribersMayUnsubscribeDuringTheEvent) {
    int first = 0;
    int second = 0;
    engine::Localization::SubscriptionId secondId = 0;
    // Both ids are declared before the lambda because it captures them by reference. They get
    // their values only when the subscribe calls return, which is before any event fires.
    engine::Localization::SubscriptionId firstId = 0;
    firstId = table.SubscribeLanguageChanged([&] {
        ++first;
        table.UnsubscribeLanguageChanged(firstId);
        table.UnsubscribeLanguageChanged(secondId);
    });
    secondId = table.SubscribeLanguageChanged([&] { ++second; });
    // The first callback removes itself and the second one in the middle of this round, so the
    // second must not run even now. The switch back to EN then finds neither.
    table.SetLanguage("RU");
    table.SetLanguage("EN");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(LocalizationTest, LoadingATableRefreshesSubscribers) {
    int calls = 0;
    table.SubscribeLanguageChanged([&] { ++calls; });
    // The language key is in lower case here and must still match the current language, EN.
    ASSERT_TRUE(table.LoadFromFile(WriteFile(R"({"en": {"GENERAL_OK": "Fine"}})")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(table.Translate("GENERAL_OK"), "Fine");
}

TEST_F(LocalizationTest, BadTableIsLoggedAndTheOldOneStays) {
    // Broken JSON, a root that is not an object, a language whose value is not an object, and an
    // empty file.
    const char* bad[] = {"{not json", R"(["EN"])", R"({"EN": "OK"})", ""};
    for (const char* text : bad) {
        // A new capture and counter for each text, so a log line left by an earlier one cannot
        // satisfy this round.
        engine::LogCapture log;
        int calls = 0;
        const auto id = table.SubscribeLanguageChanged([&] { ++calls; });
        EXPECT_FALSE(table.LoadFromFile(WriteFile(text))) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "previous table kept")) << text;
        EXPECT_EQ(table.Translate("GENERAL_OK"), "OK") << text;
        EXPECT_EQ(calls, 0) << text;
        table.UnsubscribeLanguageChanged(id);
    }
}

TEST_F(LocalizationTest, MissingFileIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(table.LoadFromFile("/nonexistent/localization.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "/nonexistent/localization.json"));
    EXPECT_EQ(table.Translate("GENERAL_OK"), "OK");
}

TEST_F(LocalizationTest, PhraseThatIsNotTextIsSkipped) {
    engine::LogCapture log;
    // One bad phrase does not fail the load: it is dropped with a warning and its neighbour is
    // kept.
    ASSERT_TRUE(table.LoadFromText(R"({"EN": {"GENERAL_OK": 5, "GENERAL_LEVEL": "Level"}})"));
    EXPECT_EQ(table.Translate("GENERAL_OK"), "");
    EXPECT_EQ(table.Translate("GENERAL_LEVEL"), "Level");
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "GENERAL_OK"));
}

TEST_F(LocalizationTest, MergedTableAddsAndOverridesPhrasesAndKeepsTheRest) {
    ASSERT_TRUE(table.MergeFromText(R"({"EN": {"CHAT_SEND": "Send", "GENERAL_OK": "Fine"},
                                       "RU": {"CHAT_SEND": "Отправить"}})"));
    EXPECT_EQ(table.Translate("CHAT_SEND"), "Send");
    EXPECT_EQ(table.Translate("GENERAL_OK"), "Fine");
    EXPECT_EQ(table.Translate("GENERAL_LEVEL"), "Level");
    table.SetLanguage("RU");
    // The merge replaced GENERAL_OK in EN only, so the Russian phrase is still the one from the
    // first table.
    EXPECT_EQ(table.Translate("GENERAL_OK"), "Хорошо");
    EXPECT_EQ(table.Translate("CHAT_SEND"), "Отправить");
    engine::LogCapture log;
    EXPECT_FALSE(table.MergeFromText("{not json"));
    EXPECT_EQ(table.Translate("CHAT_SEND"), "Отправить");
}

}  // namespace
