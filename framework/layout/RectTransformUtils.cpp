/*
 * Converts edge insets into corner offsets, where x grows rightwards and y upwards. Left and
 * bottom are stored as they are, right and top negated, so positive insets shrink a stretched
 * rectangle on every side.
 */
#include "framework/layout/RectTransformUtils.hpp"

#include "engine/ui/RectTransform.hpp"

void RectTransformUtils::SetLeft(engine::ui::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

void RectTransformUtils::SetRight(engine::ui::RectTransform& rt, float right) {
    // An inset of 10 is stored as x = -10.
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void RectTransformUtils::SetTop(engine::ui::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

void RectTransformUtils::SetBottom(engine::ui::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

void RectTransformUtils::SetCorners(engine::ui::RectTransform& rt, float left, float right, float top,
                                    float bottom) {
    rt.SetOffsetMin({left, bottom});
    rt.SetOffsetMax({-right, -top});
}
