#pragma once
// Where content sits in a rectangle (text in a label, children in a layout group).
namespace engine::ui {

enum class TextAnchor {
    UPPER_LEFT = 0,
    UPPER_CENTER = 1,
    UPPER_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    LOWER_LEFT = 6,
    LOWER_CENTER = 7,
    LOWER_RIGHT = 8
};

// 0 left, 0.5 centre, 1 right.
inline int AnchorIndex(TextAnchor a) {
    const int i = static_cast<int>(a);
    return i < 0 || i > 8 ? 0 : i;
}
inline float AnchorX(TextAnchor a) {
    return float(AnchorIndex(a) % 3) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top.
inline float AnchorY(TextAnchor a) {
    return 1.0f - float(AnchorIndex(a) / 3) * 0.5f;
}

}  // namespace engine::ui
