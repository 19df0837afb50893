#pragma once
// AbstractText over the rich-text label: colour, bold and size tags in the shown text are applied.
#include "engine/templates/FieldList.hpp"
#include "framework/text/LabelText.hpp"

class RichTextWrapper : public LabelText {
public:
    RichTextWrapper() : LabelText(true) {}
    static void DescribeFields(engine::FieldList<RichTextWrapper>& f) {
        f.Field("textFormat", &RichTextWrapper::textFormat)
            .Field("defaultLocalizedText", &RichTextWrapper::defaultLocalizedText);
    }
};
