/*
 * Compares the device's safe area with the last applied one each frame and moves the anchors only
 * on a change, such as a rotation.
 */
#include "framework/layout/SafeScreenArea.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

void SafeScreenArea::Awake() {
    Panel = engine::ui::RectTransform::Of(gameObject());
    Refresh();
}

void SafeScreenArea::Update() {
    Refresh();
}

void SafeScreenArea::Refresh() {
    const engine::Rect area = engine::Screen::safeArea();
    if (area != LastSafeArea) {
        ApplySafeArea(area);
    }
}

void SafeScreenArea::ApplySafeArea(engine::Rect area) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0 || height <= 0) {
        return;  // no screen yet: anchors would be infinite; retried next frame
    }
    // Stored only once the screen has a size, so an earlier attempt still counts as a change and
    // is repeated.
    LastSafeArea = area;
    if (auto* panel = Panel.Get()) {
        // Anchors are fractions of the screen: x 50 and width 900 on a 1000 wide screen give 0.05
        // and 0.95.
        panel->SetAnchors({area.x / width, area.y / height},
                          {(area.x + area.width) / width, (area.y + area.height) / height});
    }
}
