/*
 * Picks one of two canvas matches on Awake, with no blend between them.
 */
#include "framework/layout/UIReverseCanvasScaler.hpp"

#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/CanvasScaler.hpp"

void UIReverseCanvasScaler::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::ui::CanvasScaler>();
    if (scaler == nullptr || engine::Screen::height() <= 0) {
        return;
    }
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // 1920x1080 (about 1.78) matches the width, 1024x768 (about 1.33) the height; exactly 1.5
    // still matches the height.
    scaler->SetMatchWidthOrHeight(ratio > 1.5f ? 0.0f : 1.0f);
}
