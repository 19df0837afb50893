/*
 * Turns JSON into a table of phrases per language and keeps current_ pointing at the phrases of
 * the chosen language, so a lookup touches one map only. Loading and SetLanguage() follow the same
 * path: change the state, point current_ anew, then notify subscribers, who therefore already see
 * the new phrases. Whatever replaces or clears table_ must also reset current_, which would
 * otherwise dangle.
 */
#include "engine/platform/Localization.hpp"

#include <boost/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log/Log.hpp"

namespace engine {
namespace {

struct LanguageEntry {
    std::string_view code;
    std::string_view name;
};
constexpr LanguageEntry KNOWN_LANGUAGES[] = {{"EN", "English"}, {"RU", "Russian"}};

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// Names match exactly and other text is taken as a code: "Russian" and "ru" both give "RU", but
// "russian" gives "RUSSIAN".
std::string LanguageCode(std::string_view language) {
    for (const auto& entry : KNOWN_LANGUAGES) {
        if (language == entry.name) {
            return std::string(entry.code);
        }
    }
    return UpperAscii(language);
}

// Translate() returns a reference, so its empty result needs an object that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

// An unknown code comes back as a view of the caller's own text, so it lives no longer than that
// text; GetLanguageName() then gives a view into language_.
std::string_view Localization::LanguageName(std::string_view code) {
    for (const auto& entry : KNOWN_LANGUAGES) {
        if (code == entry.code) {
            return entry.name;
        }
    }
    return code;
}

bool Localization::LoadFromText(std::string_view json) { return ReadTable(json, false); }

bool Localization::MergeFromText(std::string_view json) { return ReadTable(json, true); }

bool Localization::ReadTable(std::string_view json, bool merge) {
    boost::json::error_code ec;
    const boost::json::value root =
        boost::json::parse(boost::json::string_view(json.data(), json.size()), ec);
    if (ec) {
        Log::Error(fmt::format("Localization table is not valid JSON: {}", ec.message()));
        return false;
    }
    if (!root.is_object()) {
        Log::Error("Localization table must be an object of languages");
        return false;
    }
    // All work is done on a separate table, so a bad language halfway through leaves table_ as it
    // was.
    Table table = merge ? table_ : Table{};
    for (const auto& language : root.get_object()) {
        const std::string code = UpperAscii(std::string_view(language.key().data(), language.key().size()));
        if (!language.value().is_object()) {
            Log::Error(fmt::format("Localization table: language {} must be an object of phrases", code));
            return false;
        }
        // Upper-casing makes "en" and "EN" one language. Merging {"en": {"A": "y", "B": "z"}} over
        // {"EN": {"A": "x"}} gives EN the phrases A = "y" and B = "z".
        Phrases& phrases = table[code];
        for (const auto& phrase : language.value().get_object()) {
            const std::string_view key(phrase.key().data(), phrase.key().size());
            if (!phrase.value().is_string()) {
                Log::Warning(
                    fmt::format("Localization table: phrase {} of {} is not a text, skipped", key, code));
                continue;
            }
            const auto& text = phrase.value().get_string();
            phrases.insert_or_assign(std::string(key), std::string(text.data(), text.size()));
        }
    }
    // This destroys the phrases current_ points at, so it must be selected again before any
    // listener can call Translate().
    table_ = std::move(table);
    SelectCurrentPhrases();
    NotifyLanguageChanged();
    return true;
}

bool Localization::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(fmt::format("Localization table file can't be read: {}", path));
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file ends up here too, since empty text is not valid JSON.
    if (!LoadFromText(text.str())) {
        Log::Error(fmt::format("Localization table file rejected, previous table kept: {}", path));
        return false;
    }
    return true;
}

void Localization::SetLanguage(std::string_view language) {
    std::string code = LanguageCode(language);
    // Compared after normalising, so "en" or "English" while "EN" is current notifies nobody.
    if (code == language_) {
        return;
    }
    language_ = std::move(code);
    SelectCurrentPhrases();
    // No warning while the table is empty, so a language can be chosen before the first load. The
    // choice is kept and takes effect when a table with that language arrives.
    if (!current_ && !table_.empty()) {
        Log::Warning(fmt::format("Localization table has no phrases for language {}", language_));
    }
    NotifyLanguageChanged();
}

// A missing key and a phrase stored as empty text look alike here; HasPhrase() tells them apart.
const std::string& Localization::Translate(std::string_view key) const {
    if (current_) {
        const auto found = current_->find(key);
        if (found != current_->end()) {
            return found->second;
        }
    }
    return EmptyText();
}

bool Localization::HasPhrase(std::string_view key) const {
    return current_ && current_->contains(key);
}

Localization::SubscriptionId Localization::SubscribeLanguageChanged(Callback callback) {
    const SubscriptionId id = nextSubscriptionId_++;
    subscribers_.emplace_back(id, std::make_shared<Callback>(std::move(callback)));
    return id;
}

void Localization::UnsubscribeLanguageChanged(SubscriptionId id) {
    std::erase_if(subscribers_, [id](const auto& subscriber) { return subscriber.first == id; });
}

// Subscribers are dropped without being called. The id counter keeps running, so an id from before
// the reset cannot remove a later subscriber.
void Localization::Reset() {
    table_.clear();
    language_ = std::string(DEFAULT_LANGUAGE);
    current_ = nullptr;
    subscribers_.clear();
}

void Localization::SelectCurrentPhrases() {
    const auto found = table_.find(language_);
    current_ = found == table_.end() ? nullptr : &found->second;
}

void Localization::NotifyLanguageChanged() {
    // Callbacks may subscribe or unsubscribe while we walk, so walk a copy and skip the ones removed
    // meanwhile.
    const auto snapshot = subscribers_;
    // A callback added during the walk is not in the snapshot and waits for the next notification.
    // The linear search for each entry makes a round quadratic in the number of subscribers.
    for (const auto& [id, callback] : snapshot) {
        const bool stillSubscribed =
            std::any_of(subscribers_.begin(), subscribers_.end(),
                        [id = id](const auto& subscriber) { return subscriber.first == id; });
        // Calling an empty std::function would throw, so a subscriber without a target is passed
        // over.
        if (stillSubscribed && *callback) {
            // One broken text must not keep the others from changing language.
            try {
                (*callback)();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Language change listener failed: {}", e.what()));
            }
        }
    }
}

}  // namespace engine
