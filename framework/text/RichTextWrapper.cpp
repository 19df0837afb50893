/*
 * Shows formatted text on a UI label with rich text switched on, finding the label on its own
 * object and caching it in Script. The const getters search without caching and return an empty
 * string or white when no label exists.
 */
#include "framework/text/RichTextWrapper.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

engine::ui::Label* RichTextWrapper::Script() {
    if (!script_) {
        script_ = GetComponent<engine::ui::Label>();
    }
    return script_.Get();
}

std::string RichTextWrapper::text() const {
    auto* label = script_.Get() ? script_.Get() : GetComponent<engine::ui::Label>();
    return label ? label->text() : std::string();
}

// The label check comes first, so without one an error is logged and FormatText is not called.
void RichTextWrapper::SetText(std::string_view value) {
    auto* label = Script();
    if (!label) {
        engine::Log::Error(
            fmt::format("Can`t find rich text on object '{}'", gameObject() ? gameObject()->Path() : "?"));
        return;
    }
    label->SetRichText(true);
    label->SetText(FormatText(value));
}

engine::Color RichTextWrapper::color() const {
    auto* label = script_.Get() ? script_.Get() : GetComponent<engine::ui::Label>();
    return label ? label->color() : engine::Color::White();
}

void RichTextWrapper::SetColor(const engine::Color& color) {
    if (auto* label = Script()) {
        label->SetColor(color);
    }
}

// Describes two inherited fields; phraseName is not among them.
void RichTextWrapper::DescribeFields(engine::FieldList<RichTextWrapper>& f) {
    f.Field("textFormat", &RichTextWrapper::textFormat)
        .Field("defaultLocalizedText", &RichTextWrapper::defaultLocalizedText);
}
