#pragma once
// Matches the canvas scaler on its object to the width on very wide screens, to the height otherwise.
#include "engine/runtime/Component.hpp"

class UIReverseCanvasScaler : public engine::Component {
public:
    void Awake() override;
};
