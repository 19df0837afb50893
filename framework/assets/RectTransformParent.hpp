#pragma once
// A template slot whose script is the instance's rectangle.
#include "engine/ui/RectTransform.hpp"
#include "framework/assets/PrefabParent.hpp"

class RectTransformParent : public PrefabParent<engine::ui::RectTransform> {};
