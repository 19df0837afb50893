#pragma once
// A sprite in the 2D world at its object's transform: sized by the sprite's pixels per unit, placed by
// its pivot, tinted, optionally mirrored, drawn in order of sorting layer, then order in layer.
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"

#include <memory>
#include <string>

namespace engine {

class Renderer;
struct Affine2D;
template <class T>
class FieldList;

class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Its colour tints the sprite and its "_GrayscaleAmount" greys it.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerIndex() const;

    // The sprite's rectangle in the object's local space (world units); empty without a sprite.
    Rect localBounds() const;
    // The axis-aligned world rectangle it covers.
    Rect bounds() const;

    void Draw(Renderer& renderer, const Affine2D& worldToScreen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<SpriteRenderer>& f);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    mutable std::string resolvedName_;
    mutable int resolvedIndex_ = -1;
};

}  // namespace engine
