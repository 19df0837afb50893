/*
 * Keeps process-wide lists of sprite renderers and world drawables and paints them, together with
 * the world canvases, once per camera. The first registration also adds the world pass to
 * Graphics. For each camera, Draw gathers whatever has something to show into one item list, sorts
 * it back to front and sends each item to the drawing call of its kind. The lists hold raw
 * pointers and own nothing, so an object must unregister before it is destroyed.
 */
#include "engine/world2d/WorldRenderer.hpp"

#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <algorithm>

namespace engine {

namespace {

// The first four fields are the sort key, in the order they are compared. Exactly one of the three
// pointers is set, and Draw tells the kind of item by it.
struct Item {
    int layer;
    int order;
    float z;
    size_t sequence;
    const SpriteRenderer* sprite;
    ui::Canvas* canvas;
    const WorldDrawable* drawable = nullptr;
};

struct WorldState {
    std::vector<SpriteRenderer*> renderers;
    std::vector<WorldDrawable*> drawables;
    std::vector<Item> items;  // reused every frame
    int passId = 0;
};

WorldState& W() {
    static WorldState state;
    return state;
}

}  // namespace

void WorldRenderer::EnsureInstalled() {
    auto& w = W();
    // Zero marks the pass as not added yet; without this check each registration would add another
    // pass and the world would be drawn several times a frame.
    if (w.passId == 0) {
        w.passId = Graphics::AddPass(Graphics::WORLD_PASS, [](Renderer& r) { Draw(r); });
    }
}

void WorldRenderer::Register(SpriteRenderer* renderer) {
    EnsureInstalled();
    W().renderers.push_back(renderer);
}

void WorldRenderer::Unregister(SpriteRenderer* renderer) {
    std::erase(W().renderers, renderer);
}

void WorldRenderer::Register(WorldDrawable* drawable) {
    EnsureInstalled();
    W().drawables.push_back(drawable);
}

void WorldRenderer::Unregister(WorldDrawable* drawable) {
    std::erase(W().drawables, drawable);
}

const std::vector<SpriteRenderer*>& WorldRenderer::renderers() {
    return W().renderers;
}

void WorldRenderer::Draw(Renderer& renderer) {
    auto& w = W();
    const auto cameras = Camera::allCameras();
    for (Camera* camera : cameras) {
        // The quad covers the whole target, so an opaque background on a later camera hides what
        // earlier cameras drew.
        if (camera->clearFlags() == Camera::ClearFlags::SOLID_COLOR) {
            renderer.DrawQuad(nullptr, {0, 0, float(renderer.width()), float(renderer.height())},
                              {0, 0, 1, 1}, camera->backgroundColor());
        }
        w.items.clear();
        // Numbers the items as they are gathered: sprites, then drawables, then canvases, each in
        // list order.
        size_t sequence = 0;
        for (const SpriteRenderer* s : w.renderers) {
            if (s->sprite()) {
                w.items.push_back({s->sortingLayerIndex(), s->sortingOrder(),
                                   s->gameObject()->transform().position().z, sequence++, s, nullptr,
                                   nullptr});
            }
        }
        for (const WorldDrawable* d : w.drawables) {
            if (d->HasSomethingToDraw()) {
                w.items.push_back(
                    {d->drawLayerIndex(), d->drawOrder(), d->drawDepth(), sequence++, nullptr, nullptr, d});
            }
        }
        for (ui::Canvas* c : ui::CanvasSystem::WorldCanvases()) {
            w.items.push_back({SortingLayers::IndexOf(c->sortingLayerName()), c->sortingOrder(),
                               c->gameObject()->transform().position().z, sequence++, nullptr, c, nullptr});
        }
        std::sort(w.items.begin(), w.items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) {
                return a.layer < b.layer;
            }
            if (a.order != b.order) {
                return a.order < b.order;
            }
            // A larger z is farther away and is drawn first: z 5 comes before z 2, which then
            // covers it.
            if (a.z != b.z) {
                return a.z > b.z;
            }
            // std::sort does not keep equal items in order, so without this last key overlapping
            // items with the same layer, order and z could swap places.
            return a.sequence < b.sequence;
        });
        const Affine2D toScreen = camera->WorldToScreenMatrix();
        for (const Item& item : w.items) {
            if (item.sprite) {
                item.sprite->Draw(renderer, toScreen);
            } else if (item.drawable) {
                // A canvas without a world camera is drawn for every camera, one with a world
                // camera for that camera alone.
                item.drawable->DrawWorld(renderer, toScreen);
            } else if (!item.canvas->worldCamera() || item.canvas->worldCamera() == camera) {
                ui::CanvasSystem::DrawCanvas(*item.canvas, renderer, toScreen);
            }
        }
        // Drops any clip rectangle an item left set, which would otherwise cut off the next
        // camera's background.
        renderer.SetClipRect(std::nullopt);
    }
}

}  // namespace engine
