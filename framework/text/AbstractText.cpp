/*
 * Turns values and phrase keys into strings and passes them to SetText. phraseName remembers the
 * last key, so that a language change can translate it again. The subscription for this lasts from
 * OnEnable to OnDisable; languageSubscription_ holds its id, and 0 means none.
 */
#include "framework/text/AbstractText.hpp"

#include <exception>

#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/CompositeFormat.hpp"

void AbstractText::Text(const FormatArg& value) {
    std::string shown;
    CompositeFormat::AppendValue(shown, value, "");
    SetText(shown);
}

void AbstractText::localizedText(std::string_view key) {
    phraseName = key;
    UpdateTranslation();
}

void AbstractText::UpdateTranslation() {
    // Copied: showing the phrase may run code that changes the table.
    const std::string phrase = engine::Localization::Instance().Translate(phraseName);
    // An empty translation does not wipe a text already there: "Gold" stays "Gold".
    if (text().empty() || !phrase.empty()) {
        SetText(phrase);
    }
}

void AbstractText::Awake() {
    if (!defaultLocalizedText.empty()) {
        phraseName = defaultLocalizedText;
        UpdateTranslation();
    }
}

void AbstractText::OnEnable() {
    // A second subscription would overwrite the first id, which could then no longer be
    // unsubscribed.
    if (languageSubscription_ != 0) {
        return;
    }
    // Held weakly: a component destroyed without being disabled leaves a harmless subscription.
    languageSubscription_ =
        engine::Localization::Instance().SubscribeLanguageChanged([self = engine::Ref<AbstractText>(this)] {
            AbstractText* text = self.Get();
            if (!text) {
                return;
            }
            // Caught here so that one failing text does not throw into the code that announces the
            // language change.
            try {
                text->UpdateTranslation();
            } catch (const std::exception& e) {
                engine::Log::Error(fmt::format(
                    "Text on '{}' failed to update its translation: {}",
                    text->gameObject() ? text->gameObject()->name() : std::string("?"), e.what()));
            }
        });
}

void AbstractText::OnDisable() {
    if (languageSubscription_ == 0) {
        return;
    }
    engine::Localization::Instance().UnsubscribeLanguageChanged(languageSubscription_);
    // Cleared so that the next OnEnable subscribes again.
    languageSubscription_ = 0;
}

std::string AbstractText::FormatText(std::string_view value) {
    // The default is stored in the field, not just used for this call; "{0}" gives the value
    // alone.
    if (textFormat.empty()) {
        textFormat = "{0}";
    }
    return CompositeFormat::Format(textFormat, value);
}
