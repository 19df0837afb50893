#pragma once
// The device screen: size in pixels, the safe area (outside notches and rounded corners), dots per inch.
// Screen coordinates have their origin at the bottom left, y up. The backend or a test sets them.
#include "engine/runtime/Math.hpp"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // In screen pixels; the whole screen unless a device reports otherwise.
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    static float dpi() { return dpi_; }

    // A new size keeps an explicitly set safe area only when it still fits.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void ClearSafeArea() { hasSafeArea_ = false; }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    static int width_;
    static int height_;
    static Rect safeArea_;
    static bool hasSafeArea_;
    static float dpi_;
};

}  // namespace engine
