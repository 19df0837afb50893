#pragma once
// The sizes an object asks for in layout, from the layout elements on it (the highest priority with an
// opinion wins; a layout element component has priority 1, images, labels and groups 0).
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

class LayoutUtility {
public:
    // axis: 0 horizontal, 1 vertical.
    static float GetMinSize(RectTransform& rect, int axis);
    static float GetPreferredSize(RectTransform& rect, int axis);
    static float GetFlexibleSize(RectTransform& rect, int axis);
    // Whether a layout element on the object takes it out of its parent's layout.
    static bool IgnoresLayout(RectTransform& rect);
};

}  // namespace engine::ui
