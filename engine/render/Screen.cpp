/*
 * Keeps the screen's values in statics shared by the whole process, with 1280x720 at 96 dpi until
 * they are set.
 */
#include "engine/render/Screen.hpp"

#include <algorithm>

namespace engine {

int Screen::width_ = 1280;
int Screen::height_ = 720;
Rect Screen::safeArea_{};
bool Screen::hasSafeArea_ = false;
float Screen::dpi_ = 96.0f;

void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so dividing by the size is possible.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (hasSafeArea_ &&
        (safeArea_.x + safeArea_.width > float(width_) || safeArea_.y + safeArea_.height > float(height_))) {
        hasSafeArea_ = false;
    }
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

}  // namespace engine
