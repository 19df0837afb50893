#pragma once
// On a decoration's sprite layer: the decoration goes when it overlaps a castle, farm or strike target, or
// a decoration drawn before it; it may stand under marches and battle armies.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/world2d/Collider2D.hpp"

class EnvironmentDestroyListener : public engine::Component, public engine::ITriggerEnter2DHandler {
public:
    engine::Ref<engine::SceneObject> destroy;

    void SetParent(engine::SceneObject* object) { destroy = object; }
    // The decoration's place among its parent's children; -1 without one.
    int GetParentSibblingIndex() const;
    // Removes the decoration, or this layer when it has none.
    void MakeDestroy();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string TypeName() const override { return "EnvironmentDestroyListener"; }
};
