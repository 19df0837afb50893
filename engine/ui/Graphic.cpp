/*
 * Finds the canvas a graphic belongs to, bounds its grey-out amount and registers its part and
 * fields.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Canvas* Graphic::canvas() const {
    const SceneObject* o = gameObject();
    return o ? o->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::SetGrayscaleAmount(float amount) {
    // NaN and both infinities become 0, not the nearest end; 1.5 becomes 1.
    grayscaleAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Graphic::CollectParts(UiParts& parts) {
    // The first graphic collected keeps the slot.
    if (!parts.graphic) {
        parts.graphic = this;
    }
}

void Graphic::DescribeFields(FieldList<Graphic>& f) {
    f.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    // Bound to setters, so a grey-out amount set through its field is clamped too.
    f.Field("grayscaleAmount", &Graphic::SetGrayscaleAmount).Field("material", &Graphic::SetMaterial);
}

}  // namespace engine::ui
