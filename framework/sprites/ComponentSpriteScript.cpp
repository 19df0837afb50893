/*
 * Adds UI image operations to the shared sprite component; GetSpriteSize measures the sprite's
 * texture, not the image's rectangle on screen, and a missing image turns the setters into no-ops.
 */
#include "framework/sprites/ComponentSpriteScript.hpp"

engine::Vec2 ComponentSpriteScript::GetSpriteSize() {
    auto sprite = GetSprite();
    if (!sprite || !sprite->texture) {
        return {};
    }
    return {float(sprite->texture->width()), float(sprite->texture->height())};
}

void ComponentSpriteScript::SetPreserveAspect(bool preserve) {
    if (auto* image = FindGraphic()) {
        image->SetPreserveAspect(preserve);
    }
}

void ComponentSpriteScript::SetNativeSize() {
    if (auto* image = FindGraphic()) {
        image->SetNativeSize();
    }
}
