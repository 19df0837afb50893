#pragma once
// Matches the canvas scaler on its object to the width on narrow screens and to the height on wide ones.
#include "engine/runtime/Component.hpp"

class UICanvasScaler : public engine::Component {
public:
    void Awake() override;
};
