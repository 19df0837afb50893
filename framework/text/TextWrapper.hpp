#pragma once
// AbstractText over a plain UI label: rich-text tags are shown as written.
#include "engine/templates/FieldList.hpp"
#include "framework/text/LabelText.hpp"

class TextWrapper : public LabelText {
public:
    TextWrapper() : LabelText(false) {}
    static void DescribeFields(engine::FieldList<TextWrapper>& f) {
        f.Field("textFormat", &TextWrapper::textFormat)
            .Field("defaultLocalizedText", &TextWrapper::defaultLocalizedText);
    }
};
