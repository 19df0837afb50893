#pragma once
// Draws the ParticleSystem on its object in the 2D world: one textured (or plain) quad per live particle,
// in the world's sort by sorting layer and order. With no live particle it is not even sorted.
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/world2d/SortingSlot.hpp"
#include "engine/world2d/WorldRenderer.hpp"

#include <memory>
#include <string>

namespace engine {

class DrawContext;
class ParticleSystem;
template <class T>
class FieldList;

// One quad per live particle of system through context (whose matrix maps the system's local space), the
// sprite's region stretched over each (none: a plain square), tinted.
void DrawParticles(const DrawContext& context, const ParticleSystem& system, const Sprite* sprite,
                   Color tint);

class ParticleSystemRenderer : public Component, public WorldDrawable {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // A whole loaded texture as the particles' picture.
    void SetTexture(std::shared_ptr<Texture> texture);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Its texture, when it has one, is drawn in place of the sprite; its colour tints.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::string& sortingLayerName() const { return slot_.layerName; }
    void SetSortingLayerName(std::string name) { slot_.layerName = std::move(name); }
    int sortingOrder() const { return slot_.order; }
    void SetSortingOrder(int order) { slot_.order = order; }

    bool HasSomethingToDraw() const override;
    int drawLayerIndex() const override { return slot_.layerIndex(); }
    int drawOrder() const override { return slot_.order; }
    float drawDepth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToScreen) const override;

    void OnEnable() override;
    void OnDisable() override;

    std::string TypeName() const override { return "ParticleSystemRenderer"; }
    static void DescribeFields(FieldList<ParticleSystemRenderer>& f);

private:
    ParticleSystem* System() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    SortingSlot slot_;
};

}  // namespace engine
