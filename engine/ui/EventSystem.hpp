#pragma once
// Turns the frame's input into UI events: each touch (the primary mouse button is touch 0) is a pointer
// that raycasts the canvases top-most first and sends enter/exit, down, up, click and drag events to the
// handlers up the hierarchy from what it hit. Runs in the runtime's input stage, after Input polls.
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/EventHandlers.hpp"

#include <exception>
#include <utility>
#include <vector>

namespace engine::ui {

class EventSystem {
public:
    static void EnsureInstalled();
    static bool enabled();
    static void SetEnabled(bool enabled);

    // The selected UI object (the last selectable pressed; none after a press elsewhere).
    static SceneObject* currentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* object);

    // Whether a pointer (any, for -1) is over a raycast target of the UI.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // The pointer record of a finger that is down; nullptr otherwise.
    static const PointerEventData* PointerData(int pointerId);

    // Distance in pixels a press must move before it becomes a drag.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // The input stage: turns this frame's touches into events.
    static void Process();
    // Forgets pointers and selection (tests).
    static void Reset();

    // The nearest object from start upwards with an enabled component implementing Handler.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* start);
    // Calls method on every enabled component of target implementing Handler; true when there was one.
    template <class Handler, class Data>
    static bool Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&));
    // Execute on the nearest object from start upwards that handles it; that object, or nullptr.
    template <class Handler, class Data>
    static SceneObject* ExecuteHierarchy(SceneObject* start, Data& data, void (Handler::*method)(Data&));

private:
    template <class Handler>
    static bool HasHandler(const SceneObject* object);
};

template <class Handler>
bool EventSystem::HasHandler(const SceneObject* object) {
    for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) {
            return true;
        }
    }
    return false;
}

template <class Handler>
SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent()) {
        if (o->IsAlive() && o->activeInHierarchy() && HasHandler<Handler>(o)) {
            return o;
        }
    }
    return nullptr;
}

template <class Handler, class Data>
bool EventSystem::Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&)) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) {
        return false;
    }
    // Collected first: a handler may add or destroy components.
    std::vector<std::pair<Handler*, Ref<Component>>> handlers;
    for (const auto& c : target->components()) {
        if (c->isActiveAndEnabled()) {
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                handlers.emplace_back(h, Ref<Component>(c.get()));
            }
        }
    }
    for (auto& [h, alive] : handlers) {
        if (!alive || !alive->isActiveAndEnabled()) {
            continue;
        }
        try {
            (h->*method)(data);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("UI event handler on '{}' failed: {}", target->name(), e.what()));
        }
    }
    return !handlers.empty();
}

template <class Handler, class Data>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, Data& data, void (Handler::*method)(Data&)) {
    SceneObject* target = GetEventHandler<Handler>(start);
    if (target) {
        Execute(target, data, method);
    }
    return target;
}

}  // namespace engine::ui
