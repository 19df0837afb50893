/*
 * Keeps the list of enabled canvases and runs their layout, drawing and hit testing. The first
 * registration installs a layout hook and a render pass; layout sizes each root canvas to the
 * screen and then arranges the tree below it. The scene is split into trees that draw separately,
 * and Walk stops where another tree begins. Drawing and raycasting both go through Walk, so
 * pointers are tested against the same order, matrices and clips that drawing uses. The shared
 * state sits behind S().
 */
#include "engine/ui/CanvasSystem.hpp"

#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SortingLayers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

// The sequence number grows with each registration and settles ties, so a canvas that is disabled
// and enabled again moves above its equals.
struct Entry {
    Canvas* canvas;
    uint64_t sequence;
};

struct SystemState {
    std::vector<Entry> canvases;
    uint64_t nextSequence = 1;
    bool installed = false;
    std::vector<Entry> order;  // scratch for sorting
};

SystemState& S() {
    static SystemState state;
    return state;
}

// No clip at all (nullopt) differs from an empty one: the first lets everything through, the
// second nothing. Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10, and the width is held at 0
// instead of -10.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) {
        return b;
    }
    const float x0 = std::max(a->x, b.x);
    const float y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->width, b.x + b.width);
    const float y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Looks at the component's own flag only; Walk has already skipped inactive objects.
bool Enabled(const Component* c) {
    return c && c->enabled();
}

// What a walk hands to its visitor for each UI object.
struct Visit {
    RectTransform* rect;
    const UiParts* parts;
    Affine2D matrix;  // local to screen
    Rect localRect;
    float alpha;
    bool raycastable;  // no canvas group above blocks raycasts
    // Points at a value in the running Walk call, so a visitor must copy it to keep it.
    const std::optional<Rect>* clip;
};

// Pre-order over the active UI objects below (and including) object, as drawn.
template <class F>
void Walk(SceneObject* object, const Canvas* treeCanvas, const Affine2D& parent, Vec2 parentSize, float alpha,
          bool raycastable, const std::optional<Rect>& clip, F& visit) {
    if (!object->activeSelf()) {
        return;
    }
    const Transform& t = object->transform();
    const Affine2D matrix = parent * Affine2D::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy());
    RectTransform* rt = RectTransform::Find(object);
    if (!rt) {
        // An object without a rect still moves its children, but gives them a parent size of zero.
        for (SceneObject* child : object->children()) {
            Walk(child, treeCanvas, matrix, {}, alpha, raycastable, clip, visit);
        }
        return;
    }
    const UiParts& parts = rt->parts();
    // The tree's own canvas must pass, or nothing would be walked. This test has to agree with
    // drawsSeparately and the lists of trees, otherwise a nested canvas would be drawn twice or
    // not at all. A disabled one stays part of this tree.
    if (parts.canvas && parts.canvas != treeCanvas && Enabled(parts.canvas) &&
        parts.canvas->overrideSorting()) {
        return;  // drawn as its own tree
    }
    if (CanvasGroup* g = parts.canvasGroup; Enabled(g)) {
        // An inherited 0.5 and a group alpha of 0.8 give 0.4, or 0.8 when the group ignores its
        // parents.
        alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
        raycastable = (g->ignoreParentGroups() || raycastable) && g->blocksRaycasts();
    }
    const Rect local = rt->RectInParent(parentSize);
    Visit v{rt, &parts, matrix, local, alpha, raycastable, &clip};
    // Visiting before the children puts a parent beneath them. It gets the clip from above, not
    // its own, so a mask does not cut its own graphic.
    visit(v);
    std::optional<Rect> childClip = clip;
    const bool masks = Enabled(parts.mask) || Enabled(parts.rectMask);
    if (masks) {
        Rect r = local;
        if (Enabled(parts.rectMask)) {
            const Rect p = parts.rectMask->padding();
            // The padding's x and y trim the near edges, its width and height the far ones: a rect
            // 100 wide with x 10 and width 5 becomes 85 wide.
            r = {r.x + p.x, r.y + p.y, r.width - p.x - p.width, r.height - p.y - p.height};
        }
        // Clips are upright rectangles in screen space, so a rotated mask does not cut along its
        // turned edges. Nested masks can only narrow the clip.
        childClip = Intersect(clip, DrawContext::BoundsOf(matrix, r));
    }
    const Vec2 size{local.width, local.height};
    for (SceneObject* child : object->children()) {
        Walk(child, treeCanvas, matrix, size, alpha, raycastable, childClip, visit);
    }
}

float PixelScaleOf(const Affine2D& m) {
    // World-space canvases change scale as the camera zooms; steps keep text from re-rendering every frame.
    const float s = std::max(m.ScaleY(), 1e-3f);
    // Rounds to quarter powers of two: 1.05 becomes 1, and 1.1 becomes about 1.19. The lower bound
    // above keeps the logarithm finite for a scale of zero.
    return std::exp2(std::round(std::log2(s) * 4.0f) / 4.0f);
}

// A positive pixelScale applies to every graphic in the tree; zero makes each graphic derive it
// from its own matrix.
void DrawTree(Canvas& canvas, Renderer& renderer, const Affine2D& parentMatrix, float alpha,
              float pixelScale) {
    SceneObject* root = canvas.gameObject();
    const RectTransform* parentRect = RectTransform::Find(root->parent());
    std::optional<Rect> current;
    bool clipSet = false;
    auto visit = [&](const Visit& v) {
        Graphic* g = v.parts->graphic;
        // A mask that hides its graphic still clips its children, since Walk works out the clip.
        if (!Enabled(g) || (Enabled(v.parts->mask) && !v.parts->mask->showMaskGraphic())) {
            return;
        }
        if (v.alpha <= 0.0f) {
            return;
        }
        // The renderer is told of a clip only when it changes. clipSet forces the first call,
        // because an unset current would otherwise look equal to "no clip".
        if (!clipSet || *v.clip != current) {
            if (v.clip->has_value() && ((*v.clip)->width <= 0 || (*v.clip)->height <= 0)) {
                // Leaves current untouched, so it still matches what the renderer holds for the
                // next graphic.
                return;  // clipped away entirely
            }
            renderer.SetClipRect(*v.clip);
            current = *v.clip;
            clipSet = true;
        }
        const float scale = pixelScale > 0 ? pixelScale : PixelScaleOf(v.matrix);
        g->OnDraw(DrawContext(renderer, v.matrix, v.alpha), {v.localRect, scale});
    };
    const std::optional<Rect> none;
    Walk(root, &canvas, parentMatrix, parentRect ? parentRect->size() : Vec2{}, alpha, true, none, visit);
    // Drops the last clip so that it does not cut whatever is drawn next.
    renderer.SetClipRect(std::nullopt);
}

float InheritedAlpha(const SceneObject* object) {
    float alpha = 1.0f;
    for (const SceneObject* o = object; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (g->isActiveAndEnabled()) {
                alpha *= g->alpha();
                if (g->ignoreParentGroups()) {
                    return alpha;
                }
            }
        }
    }
    return alpha;
}

// The outermost canvas decides; a nested canvas's own render mode is not consulted.
bool IsWorld(const Canvas* c) {
    return c->rootCanvas()->renderMode() == Canvas::RenderMode::WORLD_SPACE;
}

// Sorting layer first, then the order within it, then the order the canvases were enabled.
bool DrawsBefore(const Entry& a, const Entry& b) {
    const int la = SortingLayers::IndexOf(a.canvas->sortingLayerName());
    const int lb = SortingLayers::IndexOf(b.canvas->sortingLayerName());
    if (la != lb) {
        return la < lb;
    }
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) {
        return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    }
    return a.sequence < b.sequence;
}

// Screen-space trees in drawing order: roots and nested canvases that sort themselves.
const std::vector<Entry>& ScreenTrees() {
    // The result lives in shared scratch memory that the next call overwrites, so callers copy it
    // before running other code.
    auto& s = S();
    s.order.clear();
    for (const Entry& e : s.canvases) {
        Canvas* c = e.canvas;
        if (c->isActiveAndEnabled() && c->drawsSeparately() && !IsWorld(c)) {
            s.order.push_back(e);
        }
    }
    std::stable_sort(s.order.begin(), s.order.end(), DrawsBefore);
    return s.order;
}

void SizeRootCanvas(Canvas& canvas) {
    // Must come first, because it sets the scale factor used below.
    if (CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaler->Apply();
    }
    if (canvas.renderMode() == Canvas::RenderMode::WORLD_SPACE) {
        return;
    }
    // A screen-space canvas covers the screen; its world units are screen pixels.
    const float scale = canvas.scaleFactor();
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    RectTransform* rt = canvas.rectTransform();
    SceneObject* o = canvas.gameObject();
    // Each setter is called only when its value differs, so an unchanged screen does not write the
    // rect anew every frame.
    if (!(rt->anchorMin() == Vec2{0.5f, 0.5f}) || !(rt->anchorMax() == Vec2{0.5f, 0.5f})) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) {
        rt->SetPivot({0.5f, 0.5f});
    }
    // The size is in canvas units: 1600 pixels at scale 2 make 800 units, which localScale
    // stretches back to 1600. SetScaleFactor keeps the factor above zero, so the division holds.
    if (!(rt->sizeDelta() == Vec2{w / scale, h / scale})) {
        rt->SetSizeDelta({w / scale, h / scale});
    }
    Transform& t = o->transform();
    t.localRotation = 0.0f;
    t.localScale = {scale, scale, 1.0f};
    // Under a parent the centre is set as a world position, and the local position that results is
    // passed on to the rect so that both agree. Without one, the anchored position is enough:
    // (800, 450) on a 1600x900 screen.
    if (o->parent()) {
        t.SetPosition({w / 2, h / 2, 0});
        rt->SetLocalPosition(t.localPosition);
    } else {
        rt->SetAnchoredPosition({w / 2, h / 2});
    }
}

// Children come before their parent, so a parent can add up finished results. Children that are
// inactive or have no rect are left out with everything below them.
template <class F>
void PostOrder(RectTransform* rt, F&& f) {
    if (const SceneObject* o = rt->gameObject()) {
        for (const SceneObject* child : o->children()) {
            if (child->activeSelf()) {
                if (auto* c = RectTransform::Find(child)) {
                    PostOrder(c, f);
                }
            }
        }
    }
    f(rt);
}

// The parent comes first, so children are arranged inside a size that is already set.
template <class F>
void PreOrder(RectTransform* rt, F&& f) {
    f(rt);
    if (const SceneObject* o = rt->gameObject()) {
        for (const SceneObject* child : o->children()) {
            if (child->activeSelf()) {
                if (auto* c = RectTransform::Find(child)) {
                    PreOrder(c, f);
                }
            }
        }
    }
}

// The interface is not itself a Component, hence the cross-cast; an implementer that is no
// component counts as inactive.
bool Active(ILayoutController* c) {
    auto* component = dynamic_cast<Component*>(c);
    return component && component->enabled();
}

bool Active(ILayoutElement* e) {
    auto* component = dynamic_cast<Component*>(e);
    return component && component->enabled();
}

// Sizes first across, then up and down, because wrapped text is as tall as its width allows.
void RunLayout(RectTransform* root) {
    PostOrder(root, [](RectTransform* rt) {
        for (auto* e : rt->parts().layoutElements) {
            if (Active(e)) {
                e->CalculateLayoutInputHorizontal();
            }
        }
    });
    PreOrder(root, [](RectTransform* rt) {
        const UiParts& p = rt->parts();
        // The object's own controller runs before its group controller, so changes made by the
        // first are in place for the second.
        if (p.selfController && Active(p.selfController)) {
            p.selfController->SetLayoutHorizontal();
        }
        if (p.groupController && Active(p.groupController)) {
            p.groupController->SetLayoutHorizontal();
        }
    });
    // Must follow the horizontal pass above, as heights are measured against the widths it set.
    PostOrder(root, [](RectTransform* rt) {
        for (auto* e : rt->parts().layoutElements) {
            if (Active(e)) {
                e->CalculateLayoutInputVertical();
            }
        }
    });
    PreOrder(root, [](RectTransform* rt) {
        const UiParts& p = rt->parts();
        if (p.selfController && Active(p.selfController)) {
            p.selfController->SetLayoutVertical();
        }
        if (p.groupController && Active(p.groupController)) {
            p.groupController->SetLayoutVertical();
        }
    });
}

void LayoutTree(SceneObject* object, bool insideLayout) {
    if (!object->activeSelf()) {
        return;
    }
    RectTransform* rt = RectTransform::Find(object);
    if (rt) {
        const UiParts& p = rt->parts();
        // The topmost active controller lays out its whole subtree in one run. insideLayout then
        // keeps controllers further down from starting the same work again.
        if (!insideLayout && ((p.selfController && Active(p.selfController)) ||
                              (p.groupController && Active(p.groupController)))) {
            RunLayout(rt);
            insideLayout = true;
        }
        // Comes after RunLayout so that it works from the new layout, and before the children are
        // visited.
        rt->SyncLocalPosition();
    }
    for (SceneObject* child : object->children()) {
        LayoutTree(child, insideLayout);
    }
}

}  // namespace

// Gathers the chain from the object upwards, then multiplies from the topmost ancestor down, since
// each local matrix applies within its parent's. For null, as with the parent of a top-level
// canvas, the starting matrix is returned unchanged.
Affine2D CanvasSystem::WorldMatrixOf(const SceneObject* object) {
    const SceneObject* chain[128];
    int depth = 0;
    for (const SceneObject* p = object; p && depth < 128; p = p->parent()) {
        chain[depth++] = p;
    }
    Affine2D m;
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& t = chain[i]->transform();
        m = m * Affine2D::TRS(t.localPosition.xy(), t.localRotation, t.localScale.xy());
    }
    return m;
}

void CanvasSystem::EnsureInstalled() {
    auto& s = S();
    if (s.installed) {
        return;
    }
    // Set before the hooks are added, so a call that comes back here during installation returns
    // at once.
    s.installed = true;
    Runtime::AddFrameHook(FrameStage::LAYOUT, [] { Layout(); });
    Graphics::AddPass(Graphics::UI_PASS, [](Renderer& r) { DrawScreenCanvases(r); });
    EventSystem::EnsureInstalled();
}

void CanvasSystem::Register(Canvas* canvas) {
    EnsureInstalled();
    auto& s = S();
    // Duplicates are not checked for, so each call should be paired with Unregister. That removes
    // every entry of the canvas and does nothing if there is none.
    s.canvases.push_back({canvas, s.nextSequence++});
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase_if(S().canvases, [canvas](const Entry& e) { return e.canvas == canvas; });
}

void CanvasSystem::Layout() {
    // Roots only; a copy because layout code may enable or disable canvases (kept to reuse its memory).
    static std::vector<Canvas*> roots;
    roots.clear();
    for (const Entry& e : S().canvases) {
        if (e.canvas->isActiveAndEnabled() && e.canvas->isRootCanvas()) {
            roots.push_back(e.canvas);
        }
    }
    for (Canvas* c : roots) {
        // Laying out an earlier tree may have destroyed this canvas after the list was made.
        if (!c->IsAlive()) {
            continue;
        }
        SizeRootCanvas(*c);
        LayoutTree(c->gameObject(), false);
    }
}

// Lays out one subtree at once instead of waiting for the frame's layout stage. Any object will do
// as root, but the screen size is applied only if it carries a root canvas; null does nothing.
void CanvasSystem::LayoutNow(SceneObject* root) {
    if (!root) {
        return;
    }
    if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        SizeRootCanvas(*canvas);
    }
    LayoutTree(root, false);
}

void CanvasSystem::DrawScreenCanvases(Renderer& renderer) {
    static std::vector<Entry> trees;  // a copy: a draw must not change the list, but be safe
    trees = ScreenTrees();
    for (const Entry& e : trees) {
        Canvas& c = *e.canvas;
        const SceneObject* parent = c.gameObject()->parent();
        // A nested canvas starts from the fade of the groups above it; a root canvas starts at
        // full alpha.
        const float alpha = c.isRootCanvas() ? 1.0f : InheritedAlpha(parent);
        DrawTree(c, renderer, WorldMatrixOf(parent), alpha, c.rootCanvas()->scaleFactor());
    }
}

// The zero pixel scale makes DrawTree choose one per graphic, since the camera's zoom is part of
// the matrix here.
void CanvasSystem::DrawCanvas(Canvas& canvas, Renderer& renderer, const Affine2D& worldToScreen) {
    const SceneObject* parent = canvas.gameObject()->parent();
    DrawTree(canvas, renderer, worldToScreen * WorldMatrixOf(parent), 1.0f, 0.0f);
}

std::vector<Canvas*> CanvasSystem::WorldCanvases() {
    static std::vector<Entry> trees;
    trees.clear();
    for (const Entry& e : S().canvases) {
        if (e.canvas->isActiveAndEnabled() && e.canvas->drawsSeparately() && IsWorld(e.canvas)) {
            trees.push_back(e);
        }
    }
    std::stable_sort(trees.begin(), trees.end(), DrawsBefore);
    // Returns a vector of its own, so callers may loop over it while canvases come and go; only
    // the sorting scratch is shared.
    std::vector<Canvas*> out;
    out.reserve(trees.size());
    for (const Entry& e : trees) {
        out.push_back(e.canvas);
    }
    return out;
}

// Visits trees and objects in drawing order and reverses the hits at the end, so the topmost comes
// first. Alpha plays no part: a graphic faded to zero can still be hit.
void CanvasSystem::RaycastAll(Vec2 screen, std::vector<RaycastHit>& hits) {
    hits.clear();
    int depth = 0;
    auto cast = [&](Canvas& c, const Affine2D& parentMatrix) {
        if (!c.raycasterEnabled()) {
            return;
        }
        SceneObject* root = c.gameObject();
        const RectTransform* parentRect = RectTransform::Find(root->parent());
        const std::optional<Rect> none;
        auto visit = [&](const Visit& v) {
            // Counts every visited object, with or without a graphic, and runs on across trees, so
            // a greater depth means drawn later.
            ++depth;
            Graphic* g = v.parts->graphic;
            if (!Enabled(g) || !g->raycastTarget() || !v.raycastable) {
                return;
            }
            if (v.clip->has_value() && !(*v.clip)->Contains(screen)) {
                return;
            }
            Affine2D inverse;
            // A matrix without an inverse, such as one with zero scale, covers no area to hit.
            if (!v.matrix.Invert(inverse)) {
                return;
            }
            if (g->HitTest(inverse.Apply(screen), v.localRect)) {
                hits.push_back({g, v.rect->gameObject(), &c, depth});
            }
        };
        // Walk sees only the groups inside this tree, so for a nested canvas the ones above are
        // asked here.
        const bool raycastable = c.isRootCanvas() || CanvasGroup::AllowsRaycasts(root->parent());
        Walk(root, &c, parentMatrix, parentRect ? parentRect->size() : Vec2{}, 1.0f, raycastable, none,
             visit);
    };
    // World canvases lie under the screen-space ones.
    for (Canvas* c : WorldCanvases()) {
        // A world canvas without any camera has no place on the screen and is skipped.
        if (Camera* camera = c->rootCanvas()->eventCamera()) {
            cast(*c, camera->WorldToScreenMatrix() * WorldMatrixOf(c->gameObject()->parent()));
        }
    }
    static std::vector<Entry> trees;
    trees = ScreenTrees();
    for (const Entry& e : trees) {
        cast(*e.canvas, WorldMatrixOf(e.canvas->gameObject()->parent()));
    }
    std::reverse(hits.begin(), hits.end());
}

RaycastHit CanvasSystem::Raycast(Vec2 screen) {
    // Kept between calls to reuse its memory; RaycastAll clears it first.
    static thread_local std::vector<RaycastHit> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? RaycastHit{} : hits.front();
}

}  // namespace engine::ui
