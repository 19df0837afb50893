#pragma once
// Base of every component of the UI canvas: gives access to the object's rect transform, and tells the
// rect transform which role it plays (graphic, layout, mask, ...) so that drawing and layout find it
// without searching the object's components each frame.
#include "engine/runtime/Component.hpp"

namespace engine::ui {

class RectTransform;
struct UiParts;

class UIBehaviour : public Component {
public:
    // The object's rect transform, added when missing.
    RectTransform* rectTransform() const;

    // Adds this component to the roles of its object.
    virtual void CollectParts(UiParts& parts) = 0;
};

}  // namespace engine::ui
