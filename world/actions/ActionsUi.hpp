#pragma once
// Colour helpers of the map's popups (the shared null-safe ones are in framework/widgets/Ui.hpp).
#include "engine/runtime/Math.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <string>

namespace ActionsUi {

// Every direct child's image and text of the object takes the colour.
void TintChildren(engine::SceneObject* object, engine::Color color);

// "#RRGGBBAA" as a colour; white when it does not parse.
engine::Color HexColor(const std::string& hex);

}  // namespace ActionsUi
