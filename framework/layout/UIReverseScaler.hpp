#pragma once
// Undoes the last scale UIScaler applied, so its object keeps its size inside the scaled item.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"

#include <optional>

class UIReverseScaler : public engine::Component {
public:
    static inline std::optional<engine::Vec2> scale;

    void Awake() override;
    void Scale(engine::Vec2 value);
};
