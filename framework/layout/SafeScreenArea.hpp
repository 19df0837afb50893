#pragma once
// Keeps its rectangle's anchors on the device's safe area (outside notches and rounded corners).
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"

namespace engine::ui {
class RectTransform;
}

class SafeScreenArea : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> Panel;
    engine::Rect LastSafeArea{};

    void Awake() override;
    void Update() override;
    void Refresh();

private:
    void ApplySafeArea(engine::Rect area);
};
