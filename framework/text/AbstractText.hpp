#pragma once
// The text component every screen talks to: a shown string passed through a format, a colour, and a
// localization key that is re-translated whenever the table's language changes while it is enabled.
// Concrete forms wrap a UI label; they implement the four abstract operations and apply the format
// through FormatText.
#include <string>
#include <string_view>

#include "engine/platform/Localization.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "framework/text/FormatArg.hpp"

class AbstractText : public engine::Component {
public:
    // The format every shown value passes through; empty means "{0}".
    std::string textFormat;
    // The localization key currently shown, if any.
    std::string phraseName;
    // A key shown when the component wakes.
    std::string defaultLocalizedText;

    // The shown string.
    virtual std::string text() const = 0;
    // Shows the value through textFormat.
    virtual void SetText(std::string_view value) = 0;
    virtual engine::Color color() const = 0;
    virtual void SetColor(const engine::Color& color) = 0;

    std::string Text() const { return text(); }
    // Shows any value's plain text form (numbers, texts, booleans).
    void Text(const FormatArg& value);
    // Shows the key's phrase in the current language, and keeps it translated.
    void localizedText(std::string_view key);
    // Shows the phrase of phraseName; a key without a phrase leaves a non-empty text as it is.
    void UpdateTranslation();

    // Overrides must call these.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // textFormat (made "{0}" and stored when empty) filled with the value.
    std::string FormatText(std::string_view value);

private:
    engine::Localization::SubscriptionId languageSubscription_ = 0;
};
