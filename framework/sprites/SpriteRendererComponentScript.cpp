/*
 * Reads the picture's size and passes a draw order to the renderer, if there is one.
 */
#include "framework/sprites/SpriteRendererComponentScript.hpp"

engine::Vec2 SpriteRendererComponentScript::GetSpriteSize() {
    auto sprite = GetSprite();
    return sprite ? sprite->size() : GetRectTransformSize();
}

void SpriteRendererComponentScript::SetSortingOrder(int order) {
    if (auto* renderer = FindGraphic()) {
        renderer->SetSortingOrder(order);
    }
}
