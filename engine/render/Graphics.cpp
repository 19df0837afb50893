/*
 * Holds the renderer and a list of draw passes sorted by order, and draws them from a hook in the
 * DRAW stage. With drawing on demand the hook only marks the picture stale, and SaveScreenshot
 * draws it before capturing. Each frame first matches the target to the screen size, then runs the
 * passes between BeginFrame and EndFrame.
 */
#include "engine/render/Graphics.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Pass {
    int id;
    int order;
    std::function<void(Renderer&)> draw;
};

struct GraphicsState {
    std::unique_ptr<Renderer> renderer;
    std::vector<Pass> passes;
    int nextId = 1;
    // 0 until the frame hook is installed.
    int hookId = 0;
    Color clear{0, 0, 0, 1};
    bool onDemand = false;
    bool stale = false;  // frames ran undrawn since the last drawn one
};

GraphicsState& G() {
    static GraphicsState state;
    return state;
}

}  // namespace

void Graphics::SetRenderer(std::unique_ptr<Renderer> renderer) {
    auto& g = G();
    g.renderer = std::move(renderer);
    if (g.renderer) {
        Screen::SetSize(g.renderer->width(), g.renderer->height());
    }
    // The hook is added once and looks up the state when it runs, so it serves later renderers
    // too. A second hook would draw each frame twice.
    if (g.hookId == 0) {
        g.hookId = Runtime::AddFrameHook(FrameStage::DRAW, [] {
            if (G().onDemand) {
                G().stale = true;
            } else {
                DrawFrame();
            }
        });
    }
}

Renderer* Graphics::renderer() {
    return G().renderer.get();
}

int Graphics::AddPass(int order, std::function<void(Renderer&)> pass) {
    auto& g = G();
    const int id = g.nextId++;
    // upper_bound places a new pass behind those of equal order, so equals draw in the order they
    // were added: adding 0 to {0, 100} inserts at index 1.
    auto it = std::upper_bound(g.passes.begin(), g.passes.end(), order,
                               [](int o, const Pass& p) { return o < p.order; });
    g.passes.insert(it, Pass{id, order, std::move(pass)});
    return id;
}

void Graphics::RemovePass(int id) {
    std::erase_if(G().passes, [id](const Pass& p) { return p.id == id; });
}

void Graphics::SetClearColor(Color color) {
    G().clear = color;
}

Color Graphics::clearColor() {
    return G().clear;
}

void Graphics::SetDrawOnDemand(bool onDemand) {
    G().onDemand = onDemand;
}

void Graphics::DrawFrame() {
    auto& g = G();
    if (!g.renderer) {
        return;
    }
    // Cleared only past the renderer check, since without a renderer nothing gets drawn.
    g.stale = false;
    Renderer& r = *g.renderer;
    // The screen is the authority (window events and tests set it); the target follows.
    if (r.width() != Screen::width() || r.height() != Screen::height()) {
        r.Resize(Screen::width(), Screen::height());
    }
    r.BeginFrame(g.clear);
    for (size_t i = 0; i < g.passes.size(); ++i) {
        // A throwing pass is logged and skipped, so the later passes and EndFrame still run.
        try {
            g.passes[i].draw(r);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Draw pass failed: {}", e.what()));
        }
        // A clip left behind by a pass, even one that threw, must not cut into the next.
        r.SetClipRect(std::nullopt);
    }
    r.EndFrame();
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto* r = renderer();
    if (!r) {
        Log::Error(fmt::format("Screenshot '{}' not written: no renderer", path));
        return false;
    }
    if (G().stale) {
        // The LAYOUT stage runs before the draw, so whatever its hooks change is in the picture.
        Runtime::RunStage(FrameStage::LAYOUT);
        DrawFrame();
    }
    auto frame = r->Capture();
    if (!frame || frame->empty()) {
        Log::Error(fmt::format("Screenshot '{}' not written: the renderer keeps no pixels", path));
        return false;
    }
    return ImageCodec::WritePng(*frame, path);
}

}  // namespace engine
