#pragma once
// A sprite (or a plain colour without one) in the rectangle: stretched, nine-sliced by the sprite's
// borders, or filled part-way (horizontally, vertically or radially) for bars and cool-downs.
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

#include <memory>

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { SIMPLE = 0, SLICED = 1, TILED = 2, FILLED = 3 };
    enum class FillMethod { HORIZONTAL = 0, VERTICAL = 1, RADIAL_90 = 2, RADIAL_180 = 3, RADIAL_360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { LEFT = 0, RIGHT = 1 };
    enum class OriginVertical { BOTTOM = 0, TOP = 1 };
    enum class Origin90 { BOTTOM_LEFT = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3 };
    enum class Origin180 { BOTTOM = 0, LEFT = 1, TOP = 2, RIGHT = 3 };
    enum class Origin360 { BOTTOM = 0, RIGHT = 1, TOP = 2, LEFT = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown instead of sprite while set (a selectable's sprite-swap transition); sprite stays as it was.
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Pointers pass through pixels whose alpha is below this (0: the whole rectangle takes them).
    float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float value) { alphaHitTestMinimumThreshold_ = value; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value > 0.01f ? value : 0.01f; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void OnDraw(const DrawContext& context, const GraphicDrawArgs& args) override;
    bool HitTest(Vec2 local, Rect rect) const override;

    float preferredWidth() const override {
        return Shown() ? Shown()->rect.width / pixelsPerUnitMultiplier_ : 0.0f;
    }
    float preferredHeight() const override {
        return Shown() ? Shown()->rect.height / pixelsPerUnitMultiplier_ : 0.0f;
    }
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<Image>& f);

private:
    void DrawOnce(const DrawContext& context, const GraphicDrawArgs& args, Color color);
    // The sprite's texture, or its grey copy during the grey pass.
    const Texture* DrawTexture() const;
    // The drawn rectangle after aspect keeping.
    Rect DrawnRect(Rect rect) const;
    Rect SpriteUv() const;
    // Repeats the sprite at its size over the rectangle; false (draw stretched) when it cannot tile.
    bool DrawTiled(const DrawContext& context, Rect rect, Color color) const;
    static constexpr int MAX_TILES = 4096;
    void DrawSliced(const DrawContext& context, Rect rect, Color color) const;
    void DrawFilled(const DrawContext& context, Rect rect, Color color) const;
    void DrawRadial(const DrawContext& context, Rect rect, Color color) const;

    const Sprite* Shown() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::SIMPLE;
    FillMethod fillMethod_ = FillMethod::RADIAL_360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float alphaHitTestMinimumThreshold_ = 0.0f;
    float pixelsPerUnitMultiplier_ = 1.0f;
    std::shared_ptr<Texture> grey_;
    bool greyPass_ = false;
};

}  // namespace engine::ui
