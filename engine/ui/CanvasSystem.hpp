#pragma once
// Runs the canvases: layout in the runtime's layout stage, drawing in the draw stage (screen-space
// canvases after the world; world-space canvases inside the world pass) and raycasts for pointer events.
#include "engine/render/Affine2D.hpp"
#include "engine/runtime/Math.hpp"

#include <vector>

namespace engine {
class Renderer;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;  // the canvas tree it was drawn in
    int depth = 0;             // draw position; higher is on top
};

class CanvasSystem {
public:
    static void EnsureInstalled();
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);

    // The layout stage: scalers, root rectangles, layout groups and fitters, positions.
    static void Layout();
    // Screen-space canvases, in sorting order.
    static void DrawScreenCanvases(Renderer& renderer);
    // One canvas tree with the map from world to screen (world-space canvases).
    static void DrawCanvas(Canvas& canvas, Renderer& renderer, const Affine2D& worldToScreen);
    // Active world-space root canvases.
    static std::vector<Canvas*> WorldCanvases();

    // Raycast targets under a screen point, top-most first. Objects behind a canvas group that does not
    // block raycasts, and points outside a mask, are not hit.
    static void RaycastAll(Vec2 screen, std::vector<RaycastHit>& hits);
    static RaycastHit Raycast(Vec2 screen);

    // Lays out one subtree now (tests; screens that read sizes right after building).
    static void LayoutNow(SceneObject* root);

    // The object's map to world space, composed from the root down.
    static Affine2D WorldMatrixOf(const SceneObject* object);
};

}  // namespace engine::ui
