#pragma once
// Draws the ParticleSystem on its object inside a UI canvas, in the canvas's draw order, as the object's
// graphic: one quad per live particle in the object's local space (canvas units). It takes no pointers.
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>

namespace engine {
class ParticleSystem;
}

namespace engine::ui {

class UIParticleRenderer : public Graphic {
public:
    UIParticleRenderer() { raycastTarget_ = false; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // A whole loaded texture as the particles' picture (a loaded icon, say).
    void SetTexture(std::shared_ptr<Texture> texture);
    ParticleSystem* particleSystem() const;

    void OnDraw(const DrawContext& context, const GraphicDrawArgs& args) override;
    bool HitTest(Vec2, Rect) const override { return false; }

    std::string TypeName() const override { return "UI::UIParticleRenderer"; }
    static void DescribeFields(FieldList<UIParticleRenderer>& f);

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine::ui
