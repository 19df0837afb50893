#pragma once
// A server-named picture on the 2D sprite renderer of its object, for the map scenes (see
// SpriteComponentBase).
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/sprites/SpriteComponentBase.hpp"

class SpriteRendererComponentScript : public SpriteComponentBase<engine::SpriteRenderer> {
public:
    // The current sprite's rectangle size; without a sprite, the size of this object's UI rectangle.
    engine::Vec2 GetSpriteSize();
    void SetSortingOrder(int order);

    static void DescribeFields(engine::FieldList<SpriteRendererComponentScript>& f) {
        f.Inherit<SpriteComponentBase<engine::SpriteRenderer>>();
    }
};
