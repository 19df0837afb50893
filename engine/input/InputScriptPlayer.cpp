/*
 * Plays a parsed script by injecting its steps as input events. The constructor registers Poll as
 * an input source; a poll plays the steps that are due, one after the other, until one is not due
 * yet, needs more time or fails. Play turns a step into events, and both Fail and the end of the
 * list remove the source. Objects are looked up when their step plays, so a script may name
 * objects that do not exist when it is loaded.
 */
#include "engine/input/InputScriptPlayer.hpp"

#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// Empty parts are dropped, so "/Base//Canvas/" gives Base and Canvas. The views point into the
// caller's string, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const auto slash = path.find('/');
        if (slash != 0) {
            out.push_back(path.substr(0, slash));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return out;
}

// Every object under `objects` along the path's names (siblings may share a name).
void Collect(const std::vector<SceneObject*>& objects, const std::vector<std::string_view>& names, size_t at,
             std::vector<SceneObject*>& out) {
    for (auto* object : objects) {
        // The names must not be empty, as names[at] is read without a check; FindObject returns
        // early for such a path. A dead object also cuts off everything below it.
        if (!object->IsAlive() || object->name() != names[at]) {
            continue;
        }
        // Hidden objects are collected too, so that a caller can tell "not shown" from "no
        // object".
        if (at + 1 == names.size()) {
            out.push_back(object);
        } else {
            Collect(object->children(), names, at + 1, out);
        }
    }
}

std::string Point(Vec2 p) {
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

// The far edges count as inside: on an 800 by 600 screen the point 800,600 passes.
bool OnScreen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(Screen::width()) && p.y <= float(Screen::height());
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    // The callback holds this object's address, so the source must be gone before the object is;
    // the destructor sees to that.
    source_ = Input::AddSource([this] { Poll(); });
    Log::Info("Input script " + script_.file() + ": " + std::to_string(script_.steps().size()) + " steps");
}

InputScriptPlayer::~InputScriptPlayer() {
    Input::RemoveSource(source_);
}

SceneObject* InputScriptPlayer::FindObject(const std::string& path) {
    const auto names = Segments(path);
    if (names.empty()) {
        return nullptr;
    }
    std::vector<SceneObject*> found;
    if (Scene* active = SceneManager::GetActiveScene()) {
        Collect(active->roots(), names, 0, found);
    }
    Collect(SceneManager::PersistentScene().roots(), names, 0, found);
    // The active scene's objects come first in the list, so they win among shown ones, but a shown
    // persistent object still beats a hidden one in the active scene. With none shown, the first
    // hidden match is returned.
    const auto shown = std::find_if(found.begin(), found.end(), [](auto* o) { return o->activeInHierarchy(); });
    return shown != found.end() ? *shown : (found.empty() ? nullptr : found.front());
}

std::optional<Vec2> InputScriptPlayer::ScreenPoint(const InputTarget& target, std::string* why) {
    const auto fail = [&](const std::string& reason) -> std::optional<Vec2> {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    Vec2 point;
    if (!target.IsObject()) {
        // Script points count y from the top, injected ones from the bottom: on a screen 600
        // pixels high, y 100 becomes 500.
        point = {target.point.x, float(Screen::height()) - target.point.y};
    } else {
        SceneObject* object = FindObject(target.path);
        if (!object) {
            return fail("no object " + target.path);
        }
        if (!object->activeInHierarchy()) {
            return fail("object " + target.path + " is not shown");
        }
        if (auto* rect = ui::RectTransform::Find(object)) {
            ui::CanvasSystem::Layout();  // where it is now, not where the last frame drew it
            const auto corners = rect->GetWorldCorners();
            // Corners 0 and 2 are taken as a diagonal, so their mean is the middle.
            Vec3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
            const ui::Canvas* canvas = object->GetComponentInParent<ui::Canvas>();
            canvas = canvas ? canvas->rootCanvas() : nullptr;
            // Only a world-space canvas needs a camera; for the other modes the corners already
            // serve as screen pixels. The mode is read from the root canvas, not from a nested
            // one.
            if (canvas && canvas->renderMode() == ui::Canvas::RenderMode::WORLD_SPACE) {
                const Camera* camera = canvas->eventCamera();
                if (!camera) {
                    return fail("no camera shows the canvas of " + target.path);
                }
                middle = camera->WorldToScreenPoint(middle);
            }
            point = {middle.x, middle.y};
        } else {
            const Camera* camera = Camera::main();
            if (!camera) {
                return fail("no main camera shows " + target.path);
            }
            const Vec3 p = camera->WorldToScreenPoint(object->transform().position());
            point = {p.x, p.y};
        }
    }
    // Holds for points and objects alike. The position after "at" counts y from the bottom, while
    // a described point keeps the script's count from the top.
    if (!OnScreen(point)) {
        return fail(target.Describe() + " is off the screen, at " + Point(point));
    }
    return point;
}

void InputScriptPlayer::Poll() {
    if (finished_ || failed()) {
        return;
    }
    const double now = Time::time();
    // The clock starts at the first poll and not in the constructor, so time spent between the two
    // does not use up the first delays.
    if (!begun_) {
        begun_ = true;
        beganAt_ = now;
        previousEnd_ = now;
    }
    // Steps due by now all play in this poll; their events keep their order in the input queue.
    while (next_ < script_.steps().size()) {
        const auto& step = script_.steps()[next_];
        const double due = step.when == InputScriptStep::When::AT_TIME ? beganAt_ + step.seconds
                                                                       : previousEnd_ + step.seconds;
        if (now < due) {
            return;
        }
        const Progress progress = Play(step, now);
        // A pending step keeps stepStarted_ set, so the next poll continues it. A failed one
        // leaves next_ where it is, so stepsDone counts completed steps only.
        if (progress != Progress::DONE) {
            return;
        }
        stepStarted_ = false;
        // This is the time of the poll, not the time the step was due, so lateness carries over
        // into "after" steps. With "after 0.5" due at 1.5 but polled at 1.6, a following "after
        // 0.5" is due at 2.1; "at" steps do not shift.
        previousEnd_ = now;
        ++next_;
    }
    finished_ = true;
    Log::Info("Input script " + script_.file() + " finished");
    Stop();
}

InputScriptPlayer::Progress InputScriptPlayer::Play(const InputScriptStep& step, double now) {
    const bool first = !stepStarted_;
    if (first) {
        stepStarted_ = true;
        stepStartedAt_ = now;
    }
    std::string why;
    switch (step.action) {
        case InputScriptStep::Action::TAP: {
            const auto point = ScreenPoint(step.target, &why);
            if (!point) {
                Fail(step, why);
                return Progress::FAILED;
            }
            Input::InjectClick(*point);
            return Progress::DONE;
        }
        case InputScriptStep::Action::DRAG: {
            // Both ends are fixed when the drag starts, so objects that move meanwhile do not bend
            // the path. If the start cannot be found, the end is not looked up, and the reason
            // stays that of the start.
            if (first) {
                const auto from = ScreenPoint(step.target, &why);
                const auto to = from ? ScreenPoint(step.to, &why) : std::nullopt;
                if (!from || !to) {
                    Fail(step, why);
                    return Progress::FAILED;
                }
                dragFrom_ = *from;
                dragTo_ = *to;
                Input::InjectMouseMove(dragFrom_);
                Input::InjectMouseButton(0, true, dragFrom_);
            }
            // The share of the way covered: a drag of 0.4 s begun at 2.0 is at 0.5 when polled at
            // 2.2. A zero duration goes straight to 1 and avoids the division, so press, move and
            // release all happen in one poll.
            const double t = step.duration > 0 ? std::min(1.0, (now - stepStartedAt_) / step.duration) : 1.0;
            const Vec2 at = dragFrom_ + (dragTo_ - dragFrom_) * float(t);
            if (!first || t >= 1.0) {
                Input::InjectMouseMove(at);
            }
            if (t < 1.0) {
                return Progress::PENDING;
            }
            Input::InjectMouseButton(0, false, dragTo_);
            return Progress::DONE;
        }
        case InputScriptStep::Action::KEY:
            Input::InjectKey(step.key, true);
            Input::InjectKey(step.key, false);
            return Progress::DONE;
        case InputScriptStep::Action::TYPE:
            Input::InjectText(step.text);
            return Progress::DONE;
        case InputScriptStep::Action::WAIT: {
            const SceneObject* object = FindObject(step.target.path);
            // Checked before the timeout, so an object that shows up just at the last poll still
            // counts, and "up to 0" passes if it is already shown.
            if (object && object->activeInHierarchy()) {
                return Progress::DONE;
            }
            if (now - stepStartedAt_ >= step.duration) {
                std::ostringstream reason;
                reason << step.target.path << " was not shown within " << step.duration << " s";
                Fail(step, reason.str());
                return Progress::FAILED;
            }
            return Progress::PENDING;
        }
        case InputScriptStep::Action::QUIT:
            Log::Info("Input script " + script_.file() + " quits the client");
            Runtime::RequestQuit();
            // Counts as done, so a script ending in quit is still marked as finished.
            return Progress::DONE;
    }
    return Progress::DONE;
}

void InputScriptPlayer::Fail(const InputScriptStep& step, const std::string& why) {
    // The text always holds at least the line number, so failed(), which tests for a non-empty
    // error, turns true even for an empty reason.
    error_ = script_.file() + ":" + std::to_string(step.line) + ": " + why;
    Log::Error("Input script failed: " + error_);
    Stop();
}

void InputScriptPlayer::Stop() {
    Input::RemoveSource(source_);
}

}  // namespace engine
