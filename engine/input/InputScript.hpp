#pragma once
// A list of timed taps, drags and key presses for end-to-end runs, one step a line:
//
//     # open the town hall's menu, then close it with the back key
//     wait Base/Canvas/Cells/Cell0 up to 20
//     tap Base/Canvas/Cells/Cell0
//     after 0.5 key ESCAPE
//     at 12 drag 100,300 to 400,300 over 0.5
//     type "hello"
//     quit
//
// A line is [at S | after S] ACTION...; "#" starts a comment. "at" times a step from the start of the
// script, "after" from the end of the previous step; a step without either follows the previous at once.
//   tap TARGET                       press and release the primary button
//   drag TARGET to TARGET [over S]   press, move in a straight line (0.3 s by default), release
//   key NAME                         press and release a key (ESCAPE or BACK, RETURN, TAB, LEFT_ARROW...)
//   type "TEXT"                      typed text
//   wait PATH [up to S]              until the object is shown (10 s by default); the script fails after
//   quit                             ends the client
// A target is an object by its path in the scene (quoted when it holds blanks; looked for in the active
// scene, then among the objects kept across scenes) or a screen point "x,y" in pixels from the top-left
// corner, as in a screenshot. A tap on an object lands in the middle of its rectangle (UI) or on its
// position (world objects, through the main camera).
#include "engine/input/Input.hpp"
#include "engine/runtime/Math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputTarget {
    std::string path;  // empty: the point
    Vec2 point;        // from the top-left corner
    bool IsObject() const { return !path.empty(); }
    std::string Describe() const;
};

struct InputScriptStep {
    enum class Action { TAP, DRAG, KEY, TYPE, WAIT, QUIT };
    enum class When { AFTER_PREVIOUS, AT_TIME };

    int line = 0;
    When when = When::AFTER_PREVIOUS;
    double seconds = 0.0;  // AT_TIME: since the script began; AFTER_PREVIOUS: after the previous step ended
    Action action = Action::TAP;
    InputTarget target;  // TAP, DRAG (its start), WAIT
    InputTarget to;      // DRAG
    double duration = 0.0;  // DRAG: the movement; WAIT: the longest wait
    KeyCode key = KeyCode::NONE;
    std::string text;  // TYPE
};

class InputScript {
public:
    static constexpr double kDefaultDragSeconds = 0.3;
    static constexpr double kDefaultWaitSeconds = 10.0;

    // Reasons read "file:line: why" (file as given).
    static std::optional<InputScript> Parse(std::string_view text, const std::string& file, std::string* reason);
    static std::optional<InputScript> LoadFile(const std::string& path, std::string* reason);

    const std::string& file() const { return file_; }
    const std::vector<InputScriptStep>& steps() const { return steps_; }

private:
    std::string file_;
    std::vector<InputScriptStep> steps_;
};

}  // namespace engine
