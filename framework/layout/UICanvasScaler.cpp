/*
 * Sets the canvas match once, on Awake, from the screen's aspect ratio; later size changes are not
 * followed.
 */
#include "framework/layout/UICanvasScaler.hpp"

#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>

void UICanvasScaler::Awake() {
    auto* scaler = gameObject()->GetComponent<engine::ui::CanvasScaler>();
    if (scaler == nullptr || engine::Screen::height() <= 0) {
        return;
    }
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // 0 matches the width, 1 the height: 1920x1080 gives about 0.78, and portrait clamps to 0.
    scaler->SetMatchWidthOrHeight(std::clamp(ratio - 1.0f, 0.0f, 1.0f));
}
