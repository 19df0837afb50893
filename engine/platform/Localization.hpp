#pragma once
// The localization table: phrases by key for each language, the current language and a change event.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Localization {
public:
    using SubscriptionId = std::uint64_t;
    using Callback = std::function<void()>;

    static constexpr std::string_view DEFAULT_LANGUAGE = "EN";

    static Localization& Instance();

    // Replaces the whole table from JSON text {"EN": {"KEY": "phrase", ...}, "RU": {...}}. A text that is
    // not such a table is logged and the previous table stays. Returns whether the table was replaced.
    bool LoadFromText(std::string_view json);
    // Adds a table of the same shape over the current one (a feature area's own phrases); a key present in
    // both takes the added phrase. A text that is not such a table is logged and nothing changes.
    bool MergeFromText(std::string_view json);
    bool LoadFromFile(const std::string& path);

    // Takes a language code ("EN", "RU", any case) or an English language name ("English", "Russian").
    void SetLanguage(std::string_view language);
    // The current language code, "EN" until set.
    const std::string& GetLanguage() const { return language_; }
    // The English name of the current language ("English", "Russian"); the code for unknown languages.
    std::string_view GetLanguageName() const { return LanguageName(language_); }
    static std::string_view LanguageName(std::string_view code);

    // The phrase of the key in the current language, or the empty text. The reference stays valid until
    // the table or the language changes.
    const std::string& Translate(std::string_view key) const;
    bool HasPhrase(std::string_view key) const;

    // Called after the language changes and after a new table is loaded (both change what Translate gives).
    SubscriptionId SubscribeLanguageChanged(Callback callback);
    void UnsubscribeLanguageChanged(SubscriptionId id);

    // Empty table, default language, no subscribers (for tests and restarts).
    void Reset();

private:
    bool ReadTable(std::string_view json, bool merge);
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Phrases = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    using Table = std::unordered_map<std::string, Phrases, KeyHash, std::equal_to<>>;

    void SelectCurrentPhrases();
    void NotifyLanguageChanged();

    Table table_;
    std::string language_{DEFAULT_LANGUAGE};
    const Phrases* current_ = nullptr;
    SubscriptionId nextSubscriptionId_ = 1;
    // Shared so that a callback survives being unsubscribed while it runs.
    std::vector<std::pair<SubscriptionId, std::shared_ptr<Callback>>> subscribers_;
};

}  // namespace engine
