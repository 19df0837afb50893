/*
 * Shows formatted text on a UI label with rich text switched off. Script finds and caches the
 * label for the setters, while the const getters search without caching and fall back to an empty
 * string or white.
 */
#include "framework/text/TextWrapper.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

engine::ui::Label* TextWrapper::Script() {
    if (!script_) {
        script_ = GetComponent<engine::ui::Label>();
    }
    return script_.Get();
}

std::string TextWrapper::text() const {
    auto* label = script_.Get() ? script_.Get() : GetComponent<engine::ui::Label>();
    return label ? label->text() : std::string();
}

void TextWrapper::SetText(std::string_view value) {
    // Formatting runs before the label lookup, so an empty textFormat is filled in even when no
    // label is found.
    std::string shown = FormatText(value);
    if (auto* label = Script()) {
        label->SetRichText(false);
        label->SetText(std::move(shown));
    } else {
        engine::Log::Error(
            fmt::format("TextWrapper on '{}' has no label", gameObject() ? gameObject()->Path() : "?"));
    }
}

engine::Color TextWrapper::color() const {
    auto* label = script_.Get() ? script_.Get() : GetComponent<engine::ui::Label>();
    return label ? label->color() : engine::Color::White();
}

// Without a label the colour is dropped silently, whereas SetText logs an error.
void TextWrapper::SetColor(const engine::Color& color) {
    if (auto* label = Script()) {
        label->SetColor(color);
    }
}

void TextWrapper::DescribeFields(engine::FieldList<TextWrapper>& f) {
    f.Field("textFormat", &TextWrapper::textFormat)
        .Field("defaultLocalizedText", &TextWrapper::defaultLocalizedText);
}
