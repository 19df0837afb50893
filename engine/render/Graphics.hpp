#pragma once
// The active renderer and the passes drawn into it each frame (the 2D world, then the screen-space UI).
#include "engine/render/Renderer.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Graphics {
public:
    // Pass orders: lower draws first.
    static constexpr int WORLD_PASS = 0;
    static constexpr int UI_PASS = 100;

    // Takes the renderer (none: stop drawing); the screen takes its size.
    static void SetRenderer(std::unique_ptr<Renderer> renderer);
    static Renderer* renderer();

    static int AddPass(int order, std::function<void(Renderer&)> pass);
    static void RemovePass(int id);

    // Used when no camera clears the frame.
    static void SetClearColor(Color color);
    static Color clearColor();

    // Writes the screen as PNG: the last finished frame, or the present state drawn now when frames ran
    // undrawn since; false (logged) without a renderer that keeps pixels.
    static bool SaveScreenshot(const std::string& path);

    // On: the frame loop does not draw (headless runs, where nobody looks at the frames); a screenshot
    // draws what it shows. Off (the default): every frame is drawn.
    static void SetDrawOnDemand(bool onDemand);

    // Draws the passes into the renderer now (the frame loop calls this in its draw stage).
    static void DrawFrame();
};

}  // namespace engine
