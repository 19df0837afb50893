/*
 * Registers the component as a layout element and binds its stored values to field names; the
 * values themselves are served by the header's inline getters.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void LayoutElement::CollectParts(UiParts& parts) {
    parts.layoutElements.push_back(this);
}

// Each name is bound straight to its member, so fields left unset keep the defaults from the
// header.
void LayoutElement::DescribeFields(FieldList<LayoutElement>& f) {
    f.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace engine::ui
