#pragma once
// Draws the 2D world for each camera before the screen-space UI: the camera's background, then sprite
// renderers and world-space canvases sorted by sorting layer, order in layer, then depth (far first).
#include <vector>

namespace engine {

class Renderer;
class SpriteRenderer;
struct Affine2D;

// Anything else the world pass draws between sprites (particles, lines): sorted like a sprite.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    // False: skipped without sorting (nothing live to draw).
    virtual bool HasSomethingToDraw() const = 0;
    virtual int drawLayerIndex() const = 0;
    virtual int drawOrder() const = 0;
    virtual float drawDepth() const = 0;
    virtual void DrawWorld(Renderer& renderer, const Affine2D& worldToScreen) const = 0;
};

class WorldRenderer {
public:
    static void EnsureInstalled();
    static void Register(SpriteRenderer* renderer);
    static void Unregister(SpriteRenderer* renderer);
    static const std::vector<SpriteRenderer*>& renderers();
    static void Register(WorldDrawable* drawable);
    static void Unregister(WorldDrawable* drawable);
    // The world pass of a frame.
    static void Draw(Renderer& renderer);
};

}  // namespace engine
