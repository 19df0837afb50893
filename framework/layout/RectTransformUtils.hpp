#pragma once
// Edge setters of a UI rectangle in terms of its corner offsets; the other coordinate of each offset is kept.
namespace engine::ui {
class RectTransform;
}

class RectTransformUtils {
public:
    static void SetLeft(engine::ui::RectTransform& rt, float left);
    static void SetRight(engine::ui::RectTransform& rt, float right);
    static void SetTop(engine::ui::RectTransform& rt, float top);
    static void SetBottom(engine::ui::RectTransform& rt, float bottom);
    static void SetCorners(engine::ui::RectTransform& rt, float left, float right, float top, float bottom);
};
