#pragma once
// The part of the text wrappers they share: an AbstractText shown by the UI label on its own object.
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/text/AbstractText.hpp"

class LabelText : public AbstractText {
public:
    std::string text() const override;
    void SetText(std::string_view value) override;
    engine::Color color() const override;
    void SetColor(const engine::Color& color) override;

    // The label, found on this object the first time it is needed.
    engine::ui::Label* Script();

protected:
    explicit LabelText(bool richText) : richText_(richText) {}

private:
    const engine::ui::Label* Found() const;

    bool richText_;
    engine::Ref<engine::ui::Label> script_;
};
