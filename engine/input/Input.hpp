#pragma once
// Input polled once per frame (the runtime's input stage): touches, mouse, scroll, keys and typed text.
// The primary mouse button acts as a touch, so code written for fingers works with a mouse.
// Backends and tests feed events with the Inject functions; they take effect at the next poll, in order,
// one change per finger, button or key per frame (a press and its release land in consecutive frames).
#include "engine/runtime/Math.hpp"

#include <functional>
#include <span>
#include <string>

namespace engine {

enum class TouchPhase { BEGAN = 0, MOVED = 1, STATIONARY = 2, ENDED = 3, CANCELED = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::BEGAN;
};

enum class KeyCode {
    NONE = 0,
    ESCAPE = 1,  // also the device's back key
    RETURN = 2,
    BACKSPACE = 3,
    DELETE = 4,
    LEFT_ARROW = 5,
    RIGHT_ARROW = 6,
    UP_ARROW = 7,
    DOWN_ARROW = 8,
    HOME = 9,
    END = 10,
    TAB = 11,
    SPACE = 12,
    KEYPAD_ENTER = 13,
    COUNT = 14
};

class Input {
public:
    static int touchCount();
    // The touch at an index of this frame's list; a default touch for a bad index.
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    static Vec2 mousePosition();
    // Buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // UTF-8 text typed this frame.
    static const std::string& inputString();

    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down, Vec2 position);
    static void InjectScroll(Vec2 delta);
    // BEGAN starts a finger (its id must be free), MOVED moves it, ENDED or CANCELED lifts it.
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string utf8);
    // A primary-button press and release at one point (two frames).
    static void InjectClick(Vec2 position);
    // The lowest finger id not in use and not queued (backends number real fingers with it).
    static int FreeFingerId();

    // The backend's event source, run at the start of each poll.
    static void SetPump(std::function<void()> pump);
    // Further event sources (scripted input), run after the pump in the order added; what they inject
    // takes effect in the same poll, just like the backend's events. Returns an id for removal.
    static int AddSource(std::function<void()> source);
    static void RemoveSource(int id);
    // Told when a text field gains or loses keyboard focus (the window backend opens text input).
    static void SetTextInputListener(std::function<void(bool)> listener);
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // Forgets all state and queued events (tests).
    static void Reset();
    // The input stage of a frame.
    static void Poll();
    // Makes sure the input stage hook exists; called by everything that depends on input.
    static void EnsureInstalled();
};

}  // namespace engine
