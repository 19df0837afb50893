#pragma once
// What a line draws with: a tint and an optional sprite stretched or tiled along it (none: a plain
// coloured line). The march tracks and the scenes' connecting lines use it.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Math.hpp"

#include <memory>

struct LineMaterial {
    engine::Color color = engine::Color::White();
    std::shared_ptr<engine::Sprite> sprite;
};
