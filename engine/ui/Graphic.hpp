#pragma once
// Something a canvas draws in its rectangle: a colour, whether pointers stop at it, and the tint that
// selectables and toggles put over it (kept apart from the colour so that a transition never loses it).
#include "engine/render/DrawContext.hpp"
#include "engine/render/Material.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class Canvas;

struct GraphicDrawArgs {
    Rect rect;                // the rectangle, in local space
    float pixelScale = 1.0f;  // screen pixels per canvas unit (text renders at this resolution)
};

class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Transitions of a selectable (colour tint) multiply the colour.
    Color transitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }
    // Opacity set by a toggle on its check mark.
    float fadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }

    // Grey-out: 0 draws the graphic as it is, 1 fully grey, between a blend (values outside are clamped).
    float grayscaleAmount() const { return grayscaleAmount_; }
    void SetGrayscaleAmount(float amount);

    // Shared with every graphic that carries it: its colour tints, its "_GrayscaleAmount" greys.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The grey-out drawn: the graphic's own or its material's, whichever is more.
    float drawGrayscale() const {
        const float fromMaterial = material_ ? material_->grayscaleAmount() : 0.0f;
        return grayscaleAmount_ > fromMaterial ? grayscaleAmount_ : fromMaterial;
    }

    // The colour drawn: colour, tint, material colour and fade together.
    Color drawColor() const {
        return Material::Tint({color_.r * transitionTint_.r, color_.g * transitionTint_.g,
                               color_.b * transitionTint_.b, color_.a * transitionTint_.a * fadeAlpha_},
                              material_.get());
    }

    Canvas* canvas() const;

    virtual void OnDraw(const DrawContext& context, const GraphicDrawArgs& args) = 0;
    // A point in local space over this graphic (the rectangle; images may also test their pixels' alpha).
    virtual bool HitTest(Vec2 local, Rect rect) const { return rect.Contains(local); }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<Graphic>& f);

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color transitionTint_ = Color::White();
    float fadeAlpha_ = 1.0f;
    float grayscaleAmount_ = 0.0f;
    std::shared_ptr<Material> material_;
};

}  // namespace engine::ui
