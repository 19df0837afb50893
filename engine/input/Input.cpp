/*
 * Collects injected input in a queue and turns it into a per-frame snapshot that the getters read.
 * Poll() clears the last frame's changes, runs the pump and the sources, then applies queued
 * events until one touches a finger, button or key that already changed this frame. That event and
 * those behind it wait for the next poll, so a quick press and release are both seen. All state
 * lives in one static object, without locking. The primary mouse button also drives a touch with a
 * finger id of its own.
 */
#include "engine/input/Input.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace engine {

namespace {

enum class EventKind { MOUSE_MOVE, MOUSE_BUTTON, SCROLL, TOUCH, KEY, TEXT };

struct Event {
    explicit Event(EventKind k, Vec2 p = {}, int c = 0, bool d = false)
        : kind(k), position(p), code(c), down(d) {}
    EventKind kind;
    // For a scroll event this holds the delta, not a point.
    Vec2 position;
    int code = 0;  // button, finger id or key
    bool down = false;
    TouchPhase phase = TouchPhase::BEGAN;
    std::string text;
};

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::COUNT);
constexpr int kNoTouch = -1;

struct InputState {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    Vec2 mouse;
    // The held flags last from press to release, while pressed and released mark the change for
    // one frame.
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> pressed{};
    std::array<bool, kButtons> released{};
    Vec2 scroll;
    std::array<bool, kKeys> keys{};
    std::array<bool, kKeys> keysDown{};
    std::array<bool, kKeys> keysUp{};
    std::string text;
    int mouseFinger = kNoTouch;  // finger id the primary button is using
    std::function<void()> pump;
    struct Source {
        int id = 0;
        std::function<void()> run;
        bool removed = false;
    };
    std::deque<Source> sources;  // a deque: a source may add another while it runs
    int nextSourceId = 1;
    std::function<void(bool)> textListener;
    bool textInput = false;
    int hookId = 0;
    // Per poll: channels that already changed this frame.
    std::vector<int> busyFingers;
    // Separate from pressed and released so that Apply() has one test for a change in either
    // direction.
    std::array<bool, kButtons> busyButtons{};
    std::array<bool, kKeys> busyKeys{};
};

// Built on first use, so it is ready even for calls made during static initialization. Reset()
// assigns into the same object, so references to it remain valid.
InputState& S() {
    static InputState state;
    return state;
}

// The pointer goes into a vector, so it must not be used after a touch is added or erased.
Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}

bool FingerBusy(int id) {
    const auto& b = S().busyFingers;
    return std::find(b.begin(), b.end(), id) != b.end();
}

void MoveFinger(Touch& t, Vec2 position) {
    // Movement adds up over the frame: moves from x 10 to 12 and then to 15 leave a delta of 5.
    t.deltaPosition = t.deltaPosition + (position - t.position);
    t.position = position;
    // Only a resting finger becomes MOVED, so BEGAN is not overwritten, and a move to the same
    // spot leaves it at rest.
    if (t.phase == TouchPhase::STATIONARY && !(t.deltaPosition == Vec2{})) {
        t.phase = TouchPhase::MOVED;
    }
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const Event& e) {
    auto& s = S();
    switch (e.kind) {
        case EventKind::MOUSE_MOVE:
            // A move queued right after the press waits, so the touch shows its BEGAN position for
            // a whole frame.
            if (s.mouseFinger != kNoTouch && FingerBusy(s.mouseFinger)) {
                return false;
            }
            s.mouse = e.position;
            if (Touch* t = s.mouseFinger != kNoTouch ? FindTouch(s.mouseFinger) : nullptr) {
                MoveFinger(*t, e.position);
            }
            return true;
        case EventKind::MOUSE_BUTTON: {
            if (e.code < 0 || e.code >= kButtons) {
                // Returning true drops the event. Returning false would leave it at the head and
                // block the queue for good.
                return true;
            }
            if (s.busyButtons[e.code]) {
                return false;
            }
            if (e.code == 0 && s.mouseFinger != kNoTouch && FingerBusy(s.mouseFinger)) {
                return false;
            }
            // A repeated press or release updates the position but sets no second pressed or
            // released flag.
            if (s.held[e.code] == e.down) {
                s.mouse = e.position;
                return true;  // already in that state
            }
            s.busyButtons[e.code] = true;
            s.held[e.code] = e.down;
            (e.down ? s.pressed : s.released)[e.code] = true;
            s.mouse = e.position;
            if (e.code == 0) {
                if (e.down) {
                    // The id avoids real fingers, including those still queued: with finger 0
                    // down, the mouse becomes finger 1.
                    s.mouseFinger = Input::FreeFingerId();
                    s.touches.push_back({s.mouseFinger, e.position, {}, TouchPhase::BEGAN});
                    s.busyFingers.push_back(s.mouseFinger);
                } else if (Touch* t = FindTouch(s.mouseFinger)) {
                    MoveFinger(*t, e.position);
                    // Set after MoveFinger(), which may have made the phase MOVED.
                    t->phase = TouchPhase::ENDED;
                    s.busyFingers.push_back(s.mouseFinger);
                    // The ended touch stays listed for this frame, so its id is not handed out
                    // again before the next poll.
                    s.mouseFinger = kNoTouch;
                }
            }
            return true;
        }
        case EventKind::SCROLL:
            s.scroll = s.scroll + e.position;
            return true;
        case EventKind::TOUCH: {
            // A tap queued as BEGAN and ENDED at once therefore spans two frames.
            if (FingerBusy(e.code)) {
                return false;
            }
            Touch* t = FindTouch(e.code);
            if (e.phase == TouchPhase::BEGAN) {
                if (t) {
                    Log::Warning(fmt::format("Touch {} began twice; ignored", e.code));
                    return true;
                }
                s.touches.push_back({e.code, e.position, {}, TouchPhase::BEGAN});
                s.busyFingers.push_back(e.code);
                return true;
            }
            if (!t) {
                return true;  // a finger that never went down
            }
            if (e.phase == TouchPhase::MOVED) {
                // A move does not mark the finger busy, so several moves and then a lift can share
                // one frame.
                MoveFinger(*t, e.position);
                return true;
            }
            if (e.phase == TouchPhase::ENDED || e.phase == TouchPhase::CANCELED) {
                MoveFinger(*t, e.position);
                t->phase = e.phase;
                s.busyFingers.push_back(e.code);
            }
            return true;
        }
        case EventKind::KEY: {
            // Code 0 is KeyCode::NONE and is dropped along with codes outside the enum.
            if (e.code <= 0 || e.code >= kKeys) {
                return true;
            }
            if (s.busyKeys[e.code]) {
                return false;
            }
            // Auto-repeat from a held key ends here, so GetKeyDown() reports just the first press.
            if (s.keys[e.code] == e.down) {
                return true;
            }
            s.busyKeys[e.code] = true;
            s.keys[e.code] = e.down;
            (e.down ? s.keysDown : s.keysUp)[e.code] = true;
            return true;
        }
        case EventKind::TEXT:
            s.text += e.text;
            return true;
    }
    return true;
}

void Queue(Event e) {
    // Installing the hook here means an event injected before any other input call still gets
    // polled.
    Input::EnsureInstalled();
    S().queue.push_back(std::move(e));
}

}  // namespace

void Input::EnsureInstalled() {
    auto& s = S();
    // A second hook would poll twice in a frame, and the second poll would wipe the presses found
    // by the first.
    if (s.hookId == 0) {
        s.hookId = Runtime::AddFrameHook(FrameStage::POLL_INPUT, [] { Poll(); });
    }
}

void Input::Poll() {
    auto& s = S();
    // Last frame's lifted fingers leave; the others start the frame at rest.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
    });
    // This must precede the queue, because MoveFinger() adds to the delta and looks for
    // STATIONARY.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::STATIONARY;
        t.deltaPosition = {};
    }
    s.pressed = {};
    s.released = {};
    s.keysDown = {};
    s.keysUp = {};
    s.scroll = {};
    s.text.clear();
    // Clearing the busy marks lets the event that stopped the last poll go through now.
    s.busyFingers.clear();
    s.busyButtons = {};
    s.busyKeys = {};
    // The pump and sources run before the queue is drained, so what they inject counts in this
    // frame.
    if (s.pump) {
        s.pump();
    }
    // Removed sources are only marked while the list runs (one may remove itself); new ones run next poll.
    for (size_t i = 0, n = s.sources.size(); i < n; ++i) {
        if (!s.sources[i].removed) {
            s.sources[i].run();
        }
    }
    std::erase_if(s.sources, [](const auto& source) { return source.removed; });
    // With key down, key up and a mouse move queued, this frame takes the key down and the next
    // takes the other two.
    while (!s.queue.empty()) {
        if (!Apply(s.queue.front())) {
            break;  // keeps the order: everything after waits too
        }
        s.queue.pop_front();
    }
}

void Input::Reset() {
    // What was installed from outside survives the reset: the frame hook, pump, sources and
    // listener. Touches, buttons, keys, text and queued events go.
    auto& s = S();
    auto pump = std::move(s.pump);
    auto listener = std::move(s.textListener);
    auto sources = std::move(s.sources);
    const int hook = s.hookId;
    // The counter is kept because the surviving sources keep their ids, and restarting it could
    // issue one of them twice.
    const int nextSource = s.nextSourceId;
    s = InputState{};
    s.hookId = hook;
    s.pump = std::move(pump);
    s.sources = std::move(sources);
    s.nextSourceId = nextSource;
    s.textListener = std::move(listener);
}

// Fingers lifted this frame are still counted, with phase ENDED or CANCELED.
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) {
        return {};
    }
    return t[static_cast<size_t>(index)];
}

// The view is good until the touch list next changes, so it should not be kept across frames.
std::span<const Touch> Input::touches() {
    return S().touches;
}

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButton(int button) {
    // The range test comes first, so a bad button number gives false and does not index the array.
    return button >= 0 && button < kButtons && S().held[button];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && S().pressed[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && S().released[button];
}

Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}

bool Input::GetKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keys[k];
}

bool Input::GetKeyDown(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keysDown[k];
}

bool Input::GetKeyUp(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keysUp[k];
}

// The reference stays valid, but the text behind it is replaced at the next poll.
const std::string& Input::inputString() {
    return S().text;
}

void Input::InjectMouseMove(Vec2 position) {
    Queue(Event(EventKind::MOUSE_MOVE, position));
}

void Input::InjectMouseButton(int button, bool down, Vec2 position) {
    Queue(Event(EventKind::MOUSE_BUTTON, position, button, down));
}

void Input::InjectScroll(Vec2 delta) {
    Queue(Event(EventKind::SCROLL, delta));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    // Rest is not an event: Poll() sets STATIONARY itself when a finger has no news.
    if (phase == TouchPhase::STATIONARY) {
        return;
    }
    Event e(EventKind::TOUCH, position, fingerId);
    e.phase = phase;
    Queue(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down) {
    Queue(Event(EventKind::KEY, {}, static_cast<int>(key), down));
}

void Input::InjectText(std::string utf8) {
    Event e(EventKind::TEXT);
    e.text = std::move(utf8);
    Queue(std::move(e));
}

// The move and the press land in one frame. The release finds the button busy and lands in the
// next.
void Input::InjectClick(Vec2 position) {
    InjectMouseMove(position);
    InjectMouseButton(0, true, position);
    InjectMouseButton(0, false, position);
}

int Input::FreeFingerId() {
    auto& s = S();
    for (int id = 0;; ++id) {
        // The mouse's finger is tested separately, so its id stays reserved even if its touch is
        // no longer listed.
        bool used = FindTouch(id) != nullptr || id == s.mouseFinger;
        for (const auto& e : s.queue) {
            used = used || (e.kind == EventKind::TOUCH && e.code == id);
        }
        if (!used) {
            return id;
        }
    }
}

void Input::SetPump(std::function<void()> pump) {
    EnsureInstalled();
    // Replaces the earlier pump, and an empty function leaves none.
    S().pump = std::move(pump);
}

int Input::AddSource(std::function<void()> source) {
    EnsureInstalled();
    auto& s = S();
    // Ids start at 1, so 0 can stand for no source in the caller's code.
    const int id = s.nextSourceId++;
    s.sources.push_back({id, std::move(source), false});
    return id;
}

void Input::RemoveSource(int id) {
    for (auto& source : S().sources) {
        // Marking takes effect at once: a source removed before its turn in the running poll is
        // skipped. An unknown id changes nothing.
        source.removed = source.removed || source.id == id;
    }
}

void Input::SetTextInputListener(std::function<void(bool)> listener) {
    S().textListener = std::move(listener);
}

void Input::StartTextInput() {
    auto& s = S();
    if (!s.textInput) {
        // The flag changes before the call, so a listener that asks textInputActive() gets the new
        // value. Repeated starts do not notify again.
        s.textInput = true;
        if (s.textListener) {
            s.textListener(true);
        }
    }
}

void Input::StopTextInput() {
    auto& s = S();
    // Stopping when no text input is active is silent, so starts and stops reach the listener in
    // turn.
    if (s.textInput) {
        s.textInput = false;
        if (s.textListener) {
            s.textListener(false);
        }
    }
}

bool Input::textInputActive() {
    return S().textInput;
}

}  // namespace engine
