#pragma once
// Cycles sprite frames on the UI image of its object: frames of a sprite sheet by asset address
// (SpritesArrayManager), 5 a second unless set, with an optional pause on the first frame after each cycle.
#include "engine/ui/Image.hpp"
#include "framework/sprites/GraphicSpriteAnimation.hpp"

#include <functional>
#include <string>

class SpriteAnimationComponent : public GraphicSpriteAnimation<engine::ui::Image> {
public:
    // Stores action (also none), then asks the sheet manager; the frames arrive through SetAssets.
    void SetUrl(const std::string& url, std::function<void()> newAction = {});
    // Takes the frames and starts.
    void EnableAnimation(Sprites sprites);
    void SetPreserveAspect(bool preserve);
    // Sizes the image to its sprite.
    void SetNativeSize();

    static void DescribeFields(engine::FieldList<SpriteAnimationComponent>& f) {
        f.Inherit<GraphicSpriteAnimation<engine::ui::Image>>();
    }

protected:
    const char* MissingGraphicError() const override { return "Can`t find Image component!"; }
    engine::Task Animate() override;
};
