#pragma once
// Replays an input script through the input stage, as the window backend's events arrive: taps and
// drags become primary-button presses, moves and releases, keys and text their own events, so the
// game sees them exactly as a player's. Headless or in a window alike.
#include "engine/input/InputScript.hpp"

#include <optional>
#include <string>

namespace engine {

class SceneObject;

class InputScriptPlayer {
public:
    // Starts at the next input stage; times count from then.
    explicit InputScriptPlayer(InputScript script);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    bool finished() const { return finished_; }
    // A step could not be played (its object missing or not shown in time); later steps are dropped.
    bool failed() const { return !error_.empty(); }
    // "file:line: why".
    const std::string& error() const { return error_; }
    size_t stepsDone() const { return next_; }

    // The object a path names: in the active scene, then among the objects kept across scenes; of
    // objects with the same path, the first one shown.
    static SceneObject* FindObject(const std::string& path);
    // Where a tap on the target lands, in screen pixels from the bottom left; none (and why) when the
    // object is missing, hidden or off the screen.
    static std::optional<Vec2> ScreenPoint(const InputTarget& target, std::string* why = nullptr);

private:
    enum class Progress { DONE, PENDING, FAILED };
    void Poll();
    Progress Play(const InputScriptStep& step, double now);
    void Fail(const InputScriptStep& step, const std::string& why);
    void Stop();

    InputScript script_;
    int source_ = 0;
    bool begun_ = false;
    double beganAt_ = 0.0;
    double previousEnd_ = 0.0;
    size_t next_ = 0;
    // The step under way, when it spans frames (drag, wait).
    bool stepStarted_ = false;
    double stepStartedAt_ = 0.0;
    Vec2 dragFrom_;
    Vec2 dragTo_;
    bool finished_ = false;
    std::string error_;
};

}  // namespace engine
