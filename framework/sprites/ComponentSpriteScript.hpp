#pragma once
// A server-named picture on the UI image of its object (see SpriteComponentBase).
#include "engine/ui/Image.hpp"
#include "framework/sprites/SpriteComponentBase.hpp"

class ComponentSpriteScript : public SpriteComponentBase<engine::ui::Image> {
public:
    // The current sprite's texture size; zero without image or sprite.
    engine::Vec2 GetSpriteSize();
    void SetPreserveAspect(bool preserve);
    // Sizes the image to its sprite.
    void SetNativeSize();

    static void DescribeFields(engine::FieldList<ComponentSpriteScript>& f) {
        f.Inherit<SpriteComponentBase<engine::ui::Image>>();
    }
};
