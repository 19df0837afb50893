#pragma once
// AbstractText over the rich-text label: colour, bold and size tags in the shown text are applied.
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Label.hpp"
#include "framework/text/AbstractText.hpp"

class RichTextWrapper : public AbstractText {
public:
    std::string text() const override;
    void SetText(std::string_view value) override;
    engine::Color color() const override;
    void SetColor(const engine::Color& color) override;

    // The label, found on this object the first time it is needed.
    engine::ui::Label* Script();

    static void DescribeFields(engine::FieldList<RichTextWrapper>& f);

private:
    engine::Ref<engine::ui::Label> script_;
};
