/*
 * Computes how many screen pixels one canvas unit takes and hands the result to the canvas on the
 * same object.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/render/Screen.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen, float dpi) const {
    switch (uiScaleMode_) {
        case ScaleMode::CONSTANT_PIXEL_SIZE:
            return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
        case ScaleMode::CONSTANT_PHYSICAL_SIZE:
            // A 144 dpi screen with a default of 96 gives 1.5; an unknown dpi of 0 gives 1.
            return dpi > 0 && defaultDpi_ > 0 ? dpi / defaultDpi_ : 1.0f;
        case ScaleMode::SCALE_WITH_SCREEN_SIZE:
            break;
    }
    // Guards the divisions and the logarithms below, which need positive ratios.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    const float w = screen.x / referenceResolution_.x;
    const float h = screen.y / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::EXPAND:
            // For a 1600x900 screen and an 800x600 reference, w is 2 and h is 1.5. EXPAND takes
            // 1.5, so the whole reference fits; SHRINK takes 2, so the reference covers the screen
            // and its height overflows.
            return std::min(w, h);
        case ScreenMatchMode::SHRINK:
            return std::max(w, h);
        case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT:
            break;
    }
    // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric.
    const float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    // With w 2, h 0.5 and m 0.5 the logs 1 and -1 cancel and the factor is 1, where a plain
    // average would give 1.25.
    const float log = std::log2(w) * (1 - m) + std::log2(h) * m;
    return std::exp2(log);
}

void CanvasScaler::Apply() {
    // Nested and world-space canvases keep their factor; screen trees are drawn with the root
    // canvas's one.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (canvas->renderMode() != Canvas::RenderMode::WORLD_SPACE) {
            canvas->SetScaleFactor(
                ComputeScaleFactor({float(Screen::width()), float(Screen::height())}, Screen::dpi()));
        }
    }
}

void CanvasScaler::DescribeFields(FieldList<CanvasScaler>& f) {
    f.Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("defaultDpi", &CanvasScaler::defaultDpi_);
}

}  // namespace engine::ui
