/*
 * Keeps the list of registered colliders and answers point queries, trigger overlaps and pointer
 * events from it. EnsureInstalled, which Register calls, hooks ProcessPointer into the input stage
 * and Step into the fixed step. Both compare the present with state stored by the previous run,
 * overlapping pairs for Step and the pressed and hovered colliders for ProcessPointer, and send
 * the differences as events through ForEachHandler. Handlers may destroy or disable objects, so
 * new state is stored before its events go out.
 */
#include "engine/world2d/Physics2D.hpp"


#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/Collider2D.hpp"
#include "engine/world2d/Rigidbody2D.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

namespace engine {

namespace {

struct Swept {
    Collider2D* collider;
    Rect box;
    Rigidbody2D* body;
};

struct PhysicsState {
    bool installed = false;
    std::vector<Collider2D*> colliders;
    // Pairs overlapping at the last step, by their life tokens so a destroyed collider never matches.
    std::set<std::pair<const LifeToken*, const LifeToken*>> overlapping;
    // While a token is held its address cannot be given to a new one, so a collider created later
    // cannot be mistaken for a member of an old pair.
    std::vector<std::shared_ptr<LifeToken>> keep;  // holds the tokens of the pairs above
    std::vector<Swept> swept;
    Ref<Collider2D> pressed;
    Ref<Collider2D> hover;
};

PhysicsState& P() {
    static PhysicsState state;
    return state;
}

bool Usable(const Collider2D* c) {
    return c->IsAlive() && c->isActiveAndEnabled();
}

// Calls every enabled component of the collider's object that implements Handler (collected first: a
// handler may add or destroy components), logging what a call throws.
template <class Handler, class Call>
void ForEachHandler(Collider2D* collider, const char* name, Call call) {
    if (!collider || !Usable(collider)) {
        return;
    }
    std::vector<std::pair<Handler*, Ref<Component>>> handlers;
    for (const auto& c : collider->gameObject()->components()) {
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) {
            handlers.emplace_back(h, Ref<Component>(c.get()));
        }
    }
    for (auto& [h, alive] : handlers) {
        // An earlier handler in this loop may have destroyed or disabled this one; h may be used
        // only while alive holds.
        if (!alive || !alive->isActiveAndEnabled()) {
            continue;
        }
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("{} on '{}' failed: {}", name, collider->gameObject()->name(), e.what()));
        }
    }
}

void SendPointer(Collider2D* collider, void (IColliderPointerHandler::*method)(), const char* name) {
    ForEachHandler<IColliderPointerHandler>(collider, name, [method](IColliderPointerHandler& h) { (h.*method)(); });
}

void SendTriggerEnter(Collider2D* self, Collider2D* other) {
    // The other collider is checked before each handler, not once: when one handler of self
    // destroys or disables it, the later ones are not called with it.
    Ref<Collider2D> entered(other);
    ForEachHandler<ITriggerEnter2DHandler>(self, "OnTriggerEnter2D", [&entered](ITriggerEnter2DHandler& h) {
        if (Collider2D* o = entered.Get(); o && Usable(o)) {
            h.OnTriggerEnter2D(*o);
        }
    });
}

void SetHover(Collider2D* collider) {
    auto& p = P();
    Collider2D* old = p.hover.Get();
    if (old == collider) {
        return;
    }
    // Stored before the events, so a handler that leads back here sees the new hover. Either side
    // may be null, which ForEachHandler ignores.
    p.hover = collider;
    SendPointer(old, &IColliderPointerHandler::OnMouseExit, "OnMouseExit");
    SendPointer(collider, &IColliderPointerHandler::OnMouseEnter, "OnMouseEnter");
}

// Draw position of a collider's object: its sprite's layer and order; objects without a sprite lie
// below every sprite.
std::pair<int, int> DrawKey(const Collider2D* c) {
    if (const auto* sprite = c->gameObject()->GetComponent<SpriteRenderer>()) {
        // Pairs compare layer first, then order: {2, 0} lies above {1, 50}.
        return {sprite->sortingLayerIndex(), sprite->sortingOrder()};
    }
    return {INT_MIN, INT_MIN};
}

// A trigger on a screen canvas (a particle target on the HUD) lies in canvas units, not in the world; the
// map canvases are world-space and their objects take taps.
bool OnScreenCanvas(const SceneObject* object) {
    if (ui::RectTransform::Find(object) == nullptr) {
        return false;
    }
    for (const SceneObject* o = object; o != nullptr; o = o->parent()) {
        if (const auto* canvas = o->GetComponent<ui::Canvas>()) {
            const ui::Canvas* root = canvas->rootCanvas();
            return (root != nullptr ? root : canvas)->renderMode() != ui::Canvas::RenderMode::WORLD_SPACE;
        }
    }
    return false;
}

}  // namespace

void Physics2D::EnsureInstalled() {
    auto& p = P();
    if (p.installed) {
        return;
    }
    // Set before the installs, so a nested call returns at once. Input goes first, so any hook it
    // adds is registered ahead of ProcessPointer.
    p.installed = true;
    Input::EnsureInstalled();
    Runtime::AddFrameHook(FrameStage::POLL_INPUT, [] { ProcessPointer(); });
    Runtime::AddFrameHook(FrameStage::FIXED_STEP, [] { Step(); });
}

void Physics2D::Register(Collider2D* collider) {
    EnsureInstalled();
    P().colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    // Overlaps and pointer state are left alone; the next Step drops the collider's pairs, so
    // registering again after that reports an enter again.
    std::erase(P().colliders, collider);
}

const std::vector<Collider2D*>& Physics2D::colliders() {
    return P().colliders;
}

void Physics2D::OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out) {
    out.clear();
    for (Collider2D* c : P().colliders) {
        if (Usable(c) && c->OverlapPoint(world)) {
            out.push_back(c);
        }
    }
}

void Physics2D::TriggersAt(Vec2 world, std::vector<Collider2D*>& out) {
    out.clear();
    for (Collider2D* c : P().colliders) {
        if (c->isTrigger() && Usable(c) && c->OverlapPoint(world)) {
            out.push_back(c);
        }
    }
}

Collider2D* Physics2D::HitScreenPoint(Vec2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) {
        return nullptr;
    }
    const Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Collider2D* best = nullptr;
    std::pair<int, int> bestKey;
    float bestZ = 0;
    for (Collider2D* c : P().colliders) {
        if (!Usable(c) || (c->isTrigger() && OnScreenCanvas(c->gameObject())) || !c->OverlapPoint(world)) {
            continue;
        }
        const auto key = DrawKey(c);
        // Z matters only between equal keys: at {0, 5}, z 1 beats z 2, while {0, 6} wins over both
        // at any z.
        const float z = c->gameObject()->transform().position().z;
        // later registered wins ties: it was placed last
        if (!best || key > bestKey || (key == bestKey && z <= bestZ)) {
            best = c;
            bestKey = key;
            bestZ = z;
        }
    }
    return best;
}

void Physics2D::Step() {
    auto& p = P();
    p.swept.clear();
    for (Collider2D* c : p.colliders) {
        if (Usable(c)) {
            const Rect box = c->bounds();
            // Only a box with neither width nor height is left out; a flat one can still touch
            // others.
            if (box.width > 0 || box.height > 0) {
                p.swept.push_back({c, box, c->attachedRigidbody()});
            }
        }
    }
    // Sweep along x: only boxes whose x ranges meet are tested further.
    std::sort(p.swept.begin(), p.swept.end(), [](const Swept& a, const Swept& b) { return a.box.x < b.box.x; });
    std::set<std::pair<const LifeToken*, const LifeToken*>> now;
    std::vector<std::shared_ptr<LifeToken>> keep;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (size_t i = 0; i < p.swept.size(); ++i) {
        const Swept& a = p.swept[i];
        // The list is sorted by left edge, so the first box starting past a's right edge ends the
        // search. With a from 0 to 2, a box at 2 is still tested and one at 2.1 stops the loop.
        for (size_t j = i + 1; j < p.swept.size() && p.swept[j].box.x <= a.box.x + a.box.width; ++j) {
            const Swept& b = p.swept[j];
            // A pair counts when at least one side is a trigger and at least one has a body, and
            // the two share neither body nor object.
            if (!(a.collider->isTrigger() || b.collider->isTrigger()) || !(a.body || b.body) ||
                (a.body && a.body == b.body) || a.collider->gameObject() == b.collider->gameObject()) {
                continue;
            }
            if (b.box.y > a.box.y + a.box.height || a.box.y > b.box.y + b.box.height ||
                !a.collider->Overlaps(*b.collider)) {
                continue;
            }
            auto ta = a.collider->GetToken().get();
            auto tb = b.collider->GetToken().get();
            // Sweep order can flip as colliders move, so the tokens are ordered by address to give
            // a pair the same key in each step.
            const auto key = ta < tb ? std::make_pair(ta, tb) : std::make_pair(tb, ta);
            now.insert(key);
            keep.push_back(a.collider->GetToken());
            keep.push_back(b.collider->GetToken());
            if (!p.overlapping.contains(key)) {
                entered.emplace_back(a.collider, b.collider);
            }
        }
    }
    // Replaced before the handlers run, so a Reset called by one of them is not overwritten
    // afterwards.
    p.overlapping = std::move(now);
    p.keep = std::move(keep);
    // Told after the sweep: a handler may destroy or move colliders.
    for (auto& [a, b] : entered) {
        SendTriggerEnter(a.Get(), b.Get());
        SendTriggerEnter(b.Get(), a.Get());
    }
}

void Physics2D::ProcessPointer() {
    auto& p = P();
    if (Input::touchCount() == 0) {
        // the finger vanished without an end
        if (Collider2D* pressed = p.pressed.Get()) {
            // Cleared first, so the release goes out once; the next frame without a touch finds
            // nothing pressed.
            p.pressed.Reset();
            SendPointer(pressed, &IColliderPointerHandler::OnMouseUp, "OnMouseUp");
        }
        SetHover(nullptr);
        return;
    }
    if (p.colliders.empty() && !p.pressed && !p.hover) {
        return;
    }
    const Touch touch = Input::GetTouch(0);
    Collider2D* hit = HitScreenPoint(touch.position);
    switch (touch.phase) {
        case TouchPhase::BEGAN:
            // Hover goes first, so a newly touched collider gets OnMouseEnter before OnMouseDown.
            SetHover(hit);
            p.pressed = hit;
            SendPointer(hit, &IColliderPointerHandler::OnMouseDown, "OnMouseDown");
            break;
        case TouchPhase::MOVED:
        case TouchPhase::STATIONARY:
            // The pressed collider stays as it is, so a finger that slides off and returns before
            // lifting still makes a click.
            SetHover(hit);
            break;
        case TouchPhase::ENDED:
        case TouchPhase::CANCELED: {
            Collider2D* pressed = p.pressed.Get();
            p.pressed.Reset();
            // A click needs the release to be over the pressed collider; a cancelled touch gives
            // OnMouseUp without it. The button event comes before OnMouseUp, which goes to the
            // pressed collider wherever the finger is.
            if (pressed && pressed == hit && touch.phase == TouchPhase::ENDED) {
                SendPointer(pressed, &IColliderPointerHandler::OnMouseUpAsButton, "OnMouseUpAsButton");
            }
            SendPointer(pressed, &IColliderPointerHandler::OnMouseUp, "OnMouseUp");
            SetHover(nullptr);
            break;
        }
    }
}

void Physics2D::Reset() {
    auto& p = P();
    // Registered colliders and the installed flag stay, since clearing the flag would let the
    // frame hooks be added a second time.
    p.overlapping.clear();
    p.keep.clear();
    p.pressed.Reset();
    p.hover.Reset();
}

}  // namespace engine
