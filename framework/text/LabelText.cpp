/*
 * Reads and writes the text and colour of the UI label on the component's own object. Writers go
 * through Script, which caches the label; const readers go through Found, which uses the cache but
 * cannot fill it. With no label, reads return defaults.
 */
#include "framework/text/LabelText.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

engine::ui::Label* LabelText::Script() {
    if (!script_) {
        script_ = GetComponent<engine::ui::Label>();
    }
    return script_.Get();
}

const engine::ui::Label* LabelText::Found() const {
    return script_.Get() ? script_.Get() : GetComponent<engine::ui::Label>();
}

std::string LabelText::text() const {
    const auto* label = Found();
    return label ? label->text() : std::string();
}

// A missing label is logged and ends the call before FormatText runs, so textFormat is left
// untouched.
void LabelText::SetText(std::string_view value) {
    auto* label = Script();
    if (!label) {
        engine::Log::Error(fmt::format("Can`t find {} on object '{}'", richText_ ? "rich text" : "text",
                                       gameObject() ? gameObject()->Path() : "?"));
        return;
    }
    label->SetRichText(richText_);
    label->SetText(FormatText(value));
}

engine::Color LabelText::color() const {
    const auto* label = Found();
    return label ? label->color() : engine::Color::White();
}

void LabelText::SetColor(const engine::Color& color) {
    if (auto* label = Script()) {
        label->SetColor(color);
    }
}
