#include "engine/ui/Graphic.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

Canvas* Graphic::canvas() const {
    const SceneObject* o = gameObject();
    return o ? o->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::CollectParts(UiParts& parts) {
    if (!parts.graphic) {
        parts.graphic = this;
    }
}

void Graphic::DescribeFields(FieldList<Graphic>& f) {
    f.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace engine::ui
