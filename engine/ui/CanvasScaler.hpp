#pragma once
// Sets its canvas's scale factor from the screen: constant, or scaled so that a reference resolution fills
// the screen, matching its width, its height or a blend of both.
#include "engine/runtime/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE = 0, SCALE_WITH_SCREEN_SIZE = 1, CONSTANT_PHYSICAL_SIZE = 2 };
    enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT = 0, EXPAND = 1, SHRINK = 2 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    // 0: match the width, 1: match the height.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    // Pixels per inch the layout was designed for (CONSTANT_PHYSICAL_SIZE).
    float defaultDpi() const { return defaultDpi_; }

    // The factor for a screen of this size and dpi.
    float ComputeScaleFactor(Vec2 screen, float dpi) const;
    // Applies the factor to the canvas on this object (the layout stage calls it).
    void Apply();

    void CollectParts(UiParts&) override {}

    static void DescribeFields(FieldList<CanvasScaler>& f);

private:
    ScaleMode uiScaleMode_ = ScaleMode::CONSTANT_PIXEL_SIZE;
    Vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float defaultDpi_ = 96.0f;
};

}  // namespace engine::ui
