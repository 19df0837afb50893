#pragma once
// AbstractText over a plain UI label (rich-text tags shown as written).
#include "engine/ui/Label.hpp"
#include "framework/text/AbstractText.hpp"

#include "engine/runtime/Object.hpp"
#include "engine/templates/FieldList.hpp"

class TextWrapper : public AbstractText {
public:
    std::string text() const override;
    void SetText(std::string_view value) override;
    engine::Color color() const override;
    void SetColor(const engine::Color& color) override;

    // The label, found on this object the first time it is needed.
    engine::ui::Label* Script();

    static void DescribeFields(engine::FieldList<TextWrapper>& f);

private:
    engine::Ref<engine::ui::Label> script_;
};
