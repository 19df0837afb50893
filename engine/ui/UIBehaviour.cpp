/*
 * Finds a component's rect transform by handing its own object to RectTransform::Of.
 */
#include "engine/ui/UIBehaviour.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
    return RectTransform::Of(gameObject());
}

}  // namespace engine::ui
