#pragma once
// Draws the 2D world for each camera before the screen-space UI: the camera's background, then sprite
// renderers and world-space canvases sorted by sorting layer, order in layer, then depth (far first).
#include <vector>

namespace engine {

class Renderer;
class SpriteRenderer;

class WorldRenderer {
public:
    static void EnsureInstalled();
    static void Register(SpriteRenderer* renderer);
    static void Unregister(SpriteRenderer* renderer);
    static const std::vector<SpriteRenderer*>& renderers();
    // The world pass of a frame.
    static void Draw(Renderer& renderer);
};

}  // namespace engine
