/*
 * Enters itself as its object's rectangle mask when RectTransform::parts() gathers roles, and
 * binds its padding field.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void RectMask2D::CollectParts(UiParts& parts) {
    parts.rectMask = this;
}

void RectMask2D::DescribeFields(FieldList<RectMask2D>& f) {
    f.Field("padding", &RectMask2D::padding_);
}

}  // namespace engine::ui
