/*
 * Enters itself as its object's mask when RectTransform::parts() gathers roles, and binds its one
 * field.
 */
#include "engine/ui/Mask.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Mask::CollectParts(UiParts& parts) {
    parts.mask = this;
}

void Mask::DescribeFields(FieldList<Mask>& f) {
    f.Field("showMaskGraphic", &Mask::showMaskGraphic_);
}

}  // namespace engine::ui
