/*
 * Drains SDL's event queue and passes the events on to Input, with positions turned into screen
 * pixels counted from the bottom left. Install remembers the window and registers Pump; Uninstall
 * undoes both. The window, the finger table and the mirror finger are shared by the functions
 * here, so one window is served at a time. Mouse events that SDL derives from touches are dropped,
 * because the same touches also arrive as finger events.
 */
#include "engine/input/SdlInputPump.hpp"

#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/SdlWindowRenderer.hpp"
#include "engine/runtime/Runtime.hpp"

#include <SDL.h>

#include <map>

namespace engine {

namespace {

// Not owned; null while no pump is installed. The conversions below use it unchecked and rely on
// Pump returning early.
SdlWindowRenderer* gWindow = nullptr;
// Maps SDL's finger ids to the ids Input handed out, from finger down to finger up.
std::map<SDL_FingerID, int> gFingers;

// Ctrl held while the primary button goes down adds a second finger mirrored about the press point, so a
// mouse can pinch (moving away from the press point spreads the fingers).
struct MirrorFinger {
    // Below zero means that no mirrored finger is down.
    int finger = -1;
    Vec2 anchor;
    // Reflects the mouse through the anchor: pressed at 100,100 and moved to 130,100, the second
    // finger is at 70,100, so the gap grows by twice the mouse's travel.
    Vec2 At(Vec2 mouse) const { return anchor * 2.0f - mouse; }
};
MirrorFinger gMirror;

void MirrorButton(bool down, Vec2 position) {
    // Ctrl matters only at the press; letting go of it during the drag keeps the second finger
    // until the button comes up.
    if (down && gMirror.finger < 0 && (SDL_GetModState() & KMOD_CTRL) != 0) {
        gMirror.anchor = position;
        gMirror.finger = Input::FreeFingerId();
        Input::InjectTouch(gMirror.finger, TouchPhase::BEGAN, position);
    } else if (!down && gMirror.finger >= 0) {
        Input::InjectTouch(gMirror.finger, TouchPhase::ENDED, gMirror.At(position));
        gMirror.finger = -1;
    }
}

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // Android's back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::ESCAPE;
        case SDLK_RETURN:
            return KeyCode::RETURN;
        case SDLK_KP_ENTER:
            return KeyCode::KEYPAD_ENTER;
        case SDLK_BACKSPACE:
            return KeyCode::BACKSPACE;
        case SDLK_DELETE:
            return KeyCode::DELETE;
        case SDLK_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::DOWN_ARROW;
        case SDLK_HOME:
            return KeyCode::HOME;
        case SDLK_END:
            return KeyCode::END;
        case SDLK_TAB:
            return KeyCode::TAB;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        // NONE makes Pump drop the key.
        default:
            return KeyCode::NONE;
    }
}

// Window points to screen pixels with the origin at the bottom left.
Vec2 ToScreen(int x, int y) {
    // Mouse events come in window points, which can be fewer than the pixels on high-density
    // displays. With a 400 by 300 window drawn at 800 by 600, the point 100,100 becomes 200,400.
    // The starting value of 1 and the checks for zero keep the division defined.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(gWindow->window(), &ww, &wh);
    const float sx = float(gWindow->width()) / float(ww > 0 ? ww : 1);
    const float sy = float(gWindow->height()) / float(wh > 0 ? wh : 1);
    return {float(x) * sx, float(gWindow->height()) - float(y) * sy};
}

Vec2 FingerToScreen(float nx, float ny) {
    // SDL gives finger positions as fractions from the top left, so no window size is needed:
    // 0.25,0.25 on 800 by 600 becomes 200,450.
    return {nx * float(gWindow->width()), float(gWindow->height()) * (1.0f - ny)};
}

int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons, such as the side ones, are ignored by Pump.
            return -1;
    }
}

void Pump() {
    if (!gWindow) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Runtime::RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Must come before SetSize, which takes the size the window has just updated.
                    gWindow->OnWindowResized();
                    Screen::SetSize(gWindow->width(), gWindow->height());
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::InjectMouseMove(ToScreen(e.motion.x, e.motion.y));
                    // The mirrored finger follows each mouse move for as long as it is down.
                    if (gMirror.finger >= 0) {
                        Input::InjectTouch(gMirror.finger, TouchPhase::MOVED,
                                           gMirror.At(ToScreen(e.motion.x, e.motion.y)));
                    }
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && MouseButton(e.button.button) >= 0) {
                    Input::InjectMouseButton(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                             ToScreen(e.button.x, e.button.y));
                    if (MouseButton(e.button.button) == 0) {
                        MirrorButton(e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
                    }
                }
                break;
            case SDL_MOUSEWHEEL:
                // The precise fields keep the fractions of a step that touchpads report.
                Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN: {
                const int id = Input::FreeFingerId();
                gFingers[e.tfinger.fingerId] = id;
                Input::InjectTouch(id, TouchPhase::BEGAN, FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                // A finger whose start is not in the table, for instance because Install cleared
                // it meanwhile, is ignored until it touches down anew.
                if (auto it = gFingers.find(e.tfinger.fingerId); it != gFingers.end()) {
                    Input::InjectTouch(it->second, TouchPhase::MOVED,
                                       FingerToScreen(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERUP:
                if (auto it = gFingers.find(e.tfinger.fingerId); it != gFingers.end()) {
                    Input::InjectTouch(it->second, TouchPhase::ENDED,
                                       FingerToScreen(e.tfinger.x, e.tfinger.y));
                    gFingers.erase(it);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key gives one press and one release; the repeats that SDL sends in
                // between are dropped. Repeated characters still arrive as text events.
                if (e.key.repeat == 0) {
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::NONE) {
                        Input::InjectKey(k, e.type == SDL_KEYDOWN);
                    }
                }
                break;
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace

void SdlInputPump::Install(SdlWindowRenderer* window) {
    // Finger state left from an earlier window is cleared, so its ids are not continued in this
    // one.
    gWindow = window;
    gFingers.clear();
    gMirror = {};
    // Text input begins switched off; from then on the listener turns it on and off as Input asks.
    SDL_StopTextInput();
    Input::SetPump(Pump);
    Input::SetTextInputListener([](bool on) {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

void SdlInputPump::Uninstall() {
    // From here on Pump returns at once and leaves SDL's queue alone.
    gWindow = nullptr;
    gFingers.clear();
    gMirror = {};
    Input::SetPump(nullptr);
    Input::SetTextInputListener(nullptr);
}

}  // namespace engine
