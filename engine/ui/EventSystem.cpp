/*
 * Turns each frame's touches into pointer events on UI objects. The per-frame step raycasts every
 * touch, keeps one record per finger in shared state, and lets the touch phase choose between
 * press, release, and hover plus drag. A press stores which objects get the later up, click and
 * drag events, so release and drag depend on what it left in the record. Scrolling is handled
 * last, with a temporary record that leaves the fingers' records untouched.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/input/Input.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/CanvasSystem.hpp"

#include <map>

namespace engine::ui {

namespace {

struct EventState {
    bool installed = false;
    bool enabled = true;
    float dragThreshold = 10.0f;
    Ref<SceneObject> selected;
    std::map<int, PointerEventData> pointers;
    std::vector<int> seen;
};

EventState& E() {
    static EventState state;
    return state;
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Exit from the objects the pointer leaves and enter into the ones it reaches, below their common parent.
void ExitAndEnter(PointerEventData& d, SceneObject* target) {
    SceneObject* old = d.pointerEnter.Get();
    if (old == target) {
        return;
    }
    // Finds the first object above the old one that also contains the target. Moving from button A
    // to button B in one panel exits A and enters B; the panel gets neither event. If either side
    // is null, there is no common parent and the walks run up to the root.
    SceneObject* common = nullptr;
    if (old && target) {
        for (SceneObject* o = old; o && !common; o = o->parent()) {
            if (IsAncestorOrSelf(o, target)) {
                common = o;
            }
        }
    }
    for (SceneObject* o = old; o && o != common; o = o->parent()) {
        EventSystem::Execute(o, d, &IPointerExitHandler::OnPointerExit);
    }
    // Changed between the two passes: exit handlers still see the old object in pointerEnter,
    // enter handlers the new one.
    d.pointerEnter = target;
    std::vector<SceneObject*> entering;
    for (SceneObject* o = target; o && o != common; o = o->parent()) {
        entering.push_back(o);
    }
    for (SceneObject* o : entering) {
        EventSystem::Execute(o, d, &IPointerEnterHandler::OnPointerEnter);
    }
}

void Press(PointerEventData& d, SceneObject* over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = over;

    // Resolved upwards, so pressing a child of the selected control keeps the selection, while
    // pressing empty space gives nullptr and clears it.
    SceneObject* selectable = EventSystem::GetEventHandler<ISelectHandler>(over);
    if (selectable != EventSystem::currentSelectedGameObject()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    ExitAndEnter(d, over);

    SceneObject* pressed = EventSystem::ExecuteHierarchy(over, d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) {
        // Without a down handler the nearest click handler counts as pressed; otherwise Release
        // would find no pointerPress and send no click.
        pressed = EventSystem::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = Time::realtimeSinceStartup();
    if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < 0.3) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(over);
    // Sent before any drag begins, so a handler can clear useDragThreshold and let the first
    // movement start it.
    if (SceneObject* drag = d.pointerDrag.Get()) {
        EventSystem::Execute(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Events go out as up, click, end-drag, exit. A canceled release skips only the click.
void Release(PointerEventData& d, SceneObject* over, bool canceled) {
    EventSystem::Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(over);
    // The release must resolve to the same object as the press, so sliding off a button before
    // lifting gives no click. pointerPress is read again because the up handlers have run in
    // between.
    if (!canceled && d.eligibleForClick && d.pointerPress.Get() && d.pointerPress.Get() == clickHandler) {
        EventSystem::Execute(d.pointerPress.Get(), d, &IPointerClickHandler::OnPointerClick);
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (d.dragging && d.pointerDrag.Get()) {
        EventSystem::Execute(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
    }
    d.dragging = false;
    d.pointerDrag.Reset();
    ExitAndEnter(d, nullptr);
}

void Drag(PointerEventData& d) {
    SceneObject* drag = d.pointerDrag.Get();
    if (!d.IsPointerMoving() || !drag) {
        return;
    }
    if (!d.dragging) {
        // Compared as squares: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
        // begins the drag. The first OnDrag follows in the same call.
        const Vec2 moved = d.position - d.pressPosition;
        const float t = E().dragThreshold;
        if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) {
            EventSystem::Execute(drag, d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (d.dragging) {
        // A drag takes over from a press on another object: that press ends without a click.
        if (d.pointerPress.Get() != drag) {
            EventSystem::Execute(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
        EventSystem::Execute(drag, d, &IDragHandler::OnDrag);
    }
}

}  // namespace

void EventSystem::EnsureInstalled() {
    auto& e = E();
    if (e.installed) {
        return;
    }
    e.installed = true;
    Input::EnsureInstalled();  // its hook must run first
    Runtime::AddFrameHook(FrameStage::POLL_INPUT, [] { Process(); });
}

bool EventSystem::enabled() {
    return E().enabled;
}

void EventSystem::SetEnabled(bool enabled) {
    E().enabled = enabled;
}

SceneObject* EventSystem::currentSelectedGameObject() {
    return E().selected.Get();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    auto& e = E();
    SceneObject* old = e.selected.Get();
    if (old == object) {
        return;
    }
    BaseEventData data;
    // Stored before the callbacks, so OnDeselect already sees the new selection. If its handler
    // selects something else, the check below skips OnSelect for the replaced object.
    e.selected = object;
    if (old) {
        Execute(old, data, &IDeselectHandler::OnDeselect);
    }
    if (object && e.selected.Get() == object) {
        Execute(object, data, &ISelectHandler::OnSelect);
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (const auto& [id, d] : E().pointers) {
        if ((pointerId < 0 || id == pointerId) && d.pointerCurrentRaycast.Get()) {
            return true;
        }
    }
    // With no finger records, -1 falls back to the mouse position, so a hovering mouse counts. A
    // specific id without a record gives false.
    if (pointerId < 0 && E().pointers.empty()) {
        return CanvasSystem::Raycast(Input::mousePosition()).object != nullptr;
    }
    return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    auto& p = E().pointers;
    auto it = p.find(pointerId);
    // Points into the map, so it is valid only until Process or Reset erases the record.
    return it == p.end() ? nullptr : &it->second;
}

float EventSystem::pixelDragThreshold() {
    return E().dragThreshold;
}

void EventSystem::SetPixelDragThreshold(float pixels) {
    // Drag squares this value, so a negative distance would act like a positive one; it becomes 0
    // instead.
    E().dragThreshold = pixels < 0 ? 0 : pixels;
}

// Keeps installed set, since the frame hook stays registered and must not be added twice. Pointers
// are dropped without up, end-drag or exit events.
void EventSystem::Reset() {
    auto& e = E();
    e.selected.Reset();
    e.pointers.clear();
    e.enabled = true;
    e.dragThreshold = 10.0f;
}

void EventSystem::Process() {
    auto& e = E();
    // Records stay as they are while disabled; fingers gone by the next enabled run are then
    // released as canceled.
    if (!e.enabled) {
        return;
    }
    e.seen.clear();
    const auto touches = Input::touches();
    for (const Touch& touch : touches) {
        e.seen.push_back(touch.fingerId);
        PointerEventData& d = e.pointers[touch.fingerId];
        d.pointerId = touch.fingerId;
        d.button = PointerEventData::InputButton::LEFT;
        d.position = touch.position;
        d.delta = touch.deltaPosition;
        d.used = false;
        SceneObject* over = CanvasSystem::Raycast(touch.position).object;
        d.pointerCurrentRaycast = over;
        switch (touch.phase) {
            case TouchPhase::BEGAN:
                Press(d, over);
                break;
            case TouchPhase::ENDED:
            case TouchPhase::CANCELED:
                Release(d, over, touch.phase == TouchPhase::CANCELED);
                break;
            case TouchPhase::MOVED:
            case TouchPhase::STATIONARY:
                ExitAndEnter(d, over);
                Drag(d);
                break;
        }
    }
    // Records of lifted fingers go; so do those of fingers that vanished without an end.
    for (auto it = e.pointers.begin(); it != e.pointers.end();) {
        const bool present = std::find(e.seen.begin(), e.seen.end(), it->first) != e.seen.end();
        bool ended = false;
        for (const Touch& t : touches) {
            if (t.fingerId == it->first) {
                ended = t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
            }
        }
        // An ended finger had its Release in the switch and is only erased here. A vanished one is
        // released now, so its pressed and dragged objects still get up and end-drag.
        if (!present) {
            Release(it->second, nullptr, true);
        }
        it = (!present || ended) ? e.pointers.erase(it) : std::next(it);
    }
    const Vec2 scroll = Input::mouseScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        PointerEventData d;
        d.pointerId = -1;
        d.position = Input::mousePosition();
        d.scrollDelta = scroll;
        SceneObject* over = CanvasSystem::Raycast(d.position).object;
        d.pointerCurrentRaycast = over;
        ExecuteHierarchy(over, d, &IScrollHandler::OnScroll);
    }
}

}  // namespace engine::ui
