#pragma once
// A line through points in the 2D world: a width that runs from start to end (times a multiplier), a
// colour, and a texture either stretched once along the whole line or tiled (one square tile per width of
// length). Sorted with the sprites by sorting layer and order; disabled, it is not drawn.
#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/world2d/SortingSlot.hpp"
#include "engine/world2d/WorldRenderer.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldList;

class LineRenderer : public Component, public WorldDrawable {
public:
    enum class TextureMode { STRETCH = 0, TILE = 1 };
    // A bundle's line never holds more points than this; more are dropped (logged).
    static constexpr int MAX_POINTS = 4096;
    // Tiles per segment are capped so a long thin line cannot ask for unbounded geometry.
    static constexpr int MAX_TILES_PER_SEGMENT = 512;

    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& positions() const { return positions_; }

    // Points in world space (true) or in the object's local space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool value) { useWorldSpace_ = value; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width);
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width);
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float value);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Its colour tints the line; its texture, when it has one, is drawn in place of the sprite.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetTexture(std::shared_ptr<Texture> texture);
    TextureMode textureMode() const { return textureMode_; }
    void SetTextureMode(TextureMode mode) { textureMode_ = mode; }
    const std::string& sortingLayerName() const { return slot_.layerName; }
    void SetSortingLayerName(std::string name) { slot_.layerName = std::move(name); }
    int sortingOrder() const { return slot_.order; }
    void SetSortingOrder(int order) { slot_.order = order; }

    bool HasSomethingToDraw() const override { return positions_.size() >= 2 && widthMultiplier_ > 0.0f; }
    int drawLayerIndex() const override { return slot_.layerIndex(); }
    int drawOrder() const override { return slot_.order; }
    float drawDepth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToScreen) const override;

    // The triangles the line is drawn with, in its points' space (tests and the draw share them).
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

    std::string TypeName() const override { return "LineRenderer"; }
    static void DescribeFields(FieldList<LineRenderer>& f);

private:
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    std::shared_ptr<Sprite> sprite_;
    TextureMode textureMode_ = TextureMode::STRETCH;
    SortingSlot slot_;
    mutable std::vector<Vertex> vertices_;  // reused every frame
    mutable std::vector<uint16_t> indices_;
};

}  // namespace engine
