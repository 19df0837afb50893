/*
 * Turns the text of an input script into a list of typed steps, or into one reason that names the
 * first bad line. Parse cuts the text at newlines, Tokens cuts a line into words, and StepOf
 * consumes the words from left to right, reading operands through Seconds, Target and Key. These
 * helpers throw on bad input, and Parse catches that to put file and line number in front of the
 * reason. Whether an object exists is not looked at here, only when the step is played.
 */
#include "engine/input/InputScript.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Holds the bare reason, as the helpers that throw it do not know their line number. Being its own
// type, it lets Parse catch bad script lines without swallowing other exceptions such as a failed
// allocation.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;
    // Quoting switches off special readings: a quoted "1,2" is a path and a quoted "to" is no
    // keyword.
    bool quoted = false;
};

// Blank-separated words; "..." keeps blanks (\" and \\ escape); an unquoted # ends the line.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so a file with CRLF line ends reads the same; Parse
        // cuts at the newline only.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a # where a word would begin ends the line; in a#b it is an ordinary character.
        if (c == '#') {
            break;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Before any other character the backslash stays in the text, so \n inside quotes
                // gives a backslash and an n.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                } else {
                    token.text += d;
                }
            }
            if (!closed) {
                throw LineError("a quoted text is never closed");
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The whole text must be consumed, so "3s" and an empty word fail. The finite check turns away
// "inf" and "nan", which from_chars accepts.
bool ParseNumber(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A null token means that the line ended before the number. Zero passes; a negative or quoted
// number does not.
double Seconds(const Token* token, const char* what) {
    double value = 0;
    if (!token || token->quoted || !ParseNumber(token->text, value) || value < 0) {
        throw LineError(std::string(what) + " wants a number of seconds" +
                        (token ? ", got '" + token->text + "'" : std::string()));
    }
    return value;
}

InputTarget Target(const Token* token, const char* what) {
    if (!token || token->text.empty()) {
        throw LineError(std::string(what) + " needs a target: an object's path or a point x,y");
    }
    InputTarget target;
    const auto comma = token->text.find(',');
    // A bare word with a comma is read as a point, so a path with a comma needs quotes. A point
    // holds no blanks: "100, 300" arrives as two words, and the first fails on its empty second
    // half.
    if (!token->quoted && comma != std::string::npos) {
        double x = 0;
        double y = 0;
        if (!ParseNumber(std::string_view(token->text).substr(0, comma), x) ||
            !ParseNumber(std::string_view(token->text).substr(comma + 1), y)) {
            throw LineError("'" + token->text + "' is no point x,y");
        }
        target.point = {float(x), float(y)};
        return target;
    }
    // The path cannot be empty here, and IsObject relies on that to tell an object from a point.
    target.path = token->text;
    return target;
}

// The size is written out and must match the rows: one row too many does not compile, while a
// missing one leaves an empty name that a quoted empty word would match.
constexpr std::array<std::pair<std::string_view, KeyCode>, 15> kKeys{{
    {"ESCAPE", KeyCode::ESCAPE},
    {"BACK", KeyCode::ESCAPE},
    {"RETURN", KeyCode::RETURN},
    {"BACKSPACE", KeyCode::BACKSPACE},
    {"DELETE", KeyCode::DELETE},
    {"LEFT_ARROW", KeyCode::LEFT_ARROW},
    {"RIGHT_ARROW", KeyCode::RIGHT_ARROW},
    {"UP_ARROW", KeyCode::UP_ARROW},
    {"DOWN_ARROW", KeyCode::DOWN_ARROW},
    {"HOME", KeyCode::HOME},
    {"END", KeyCode::END},
    {"TAB", KeyCode::TAB},
    {"SPACE", KeyCode::SPACE},
    {"KEYPAD_ENTER", KeyCode::KEYPAD_ENTER},
    {"ENTER", KeyCode::RETURN},
}};

KeyCode Key(const Token* token) {
    if (!token) {
        throw LineError("key needs a key name");
    }
    std::string upper = token->text;
    for (char& c : upper) {
        // Folds ASCII letters only, whatever the locale, so "key tab" finds TAB.
        c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    for (const auto& [name, key] : kKeys) {
        if (name == upper) {
            return key;
        }
    }
    throw LineError("unknown key '" + token->text + "'");
}

// One step from a line's words (none for a blank or comment line).
std::optional<InputScriptStep> StepOf(const std::vector<Token>& tokens) {
    if (tokens.empty()) {
        return std::nullopt;
    }
    size_t at = 0;
    // Both lambdas move the same position: next takes whatever word comes, or null at the end,
    // while word advances only on a match, so an optional part can be tried without losing it.
    const auto next = [&]() -> const Token* { return at < tokens.size() ? &tokens[at++] : nullptr; };
    const auto word = [&](std::string_view w) {
        if (at < tokens.size() && !tokens[at].quoted && tokens[at].text == w) {
            ++at;
            return true;
        }
        return false;
    };
    InputScriptStep step;
    if (word("at")) {
        step.when = InputScriptStep::When::AT_TIME;
        step.seconds = Seconds(next(), "at");
    } else if (word("after")) {
        step.seconds = Seconds(next(), "after");
    }
    const Token* action = next();
    if (!action) {
        throw LineError("a time needs a step after it");
    }
    const std::string& name = action->text;
    if (name == "tap") {
        step.action = InputScriptStep::Action::TAP;
        step.target = Target(next(), "tap");
    } else if (name == "drag") {
        step.action = InputScriptStep::Action::DRAG;
        step.target = Target(next(), "drag");
        if (!word("to")) {
            throw LineError("drag wants: drag FROM to TO [over S]");
        }
        step.to = Target(next(), "drag ... to");
        step.duration = word("over") ? Seconds(next(), "over") : InputScript::kDefaultDragSeconds;
    } else if (name == "key") {
        step.action = InputScriptStep::Action::KEY;
        step.key = Key(next());
    } else if (name == "type") {
        step.action = InputScriptStep::Action::TYPE;
        const Token* text = next();
        if (!text) {
            throw LineError("type needs a text");
        }
        step.text = text->text;
    } else if (name == "wait") {
        step.action = InputScriptStep::Action::WAIT;
        step.target = Target(next(), "wait");
        // The player looks a wait's target up by path alone, so a point has to be refused here.
        if (!step.target.IsObject()) {
            throw LineError("wait waits for an object, not for a point");
        }
        if (word("up")) {
            if (!word("to")) {
                throw LineError("wait wants: wait PATH [up to S]");
            }
            step.duration = Seconds(next(), "up to");
        } else {
            step.duration = InputScript::kDefaultWaitSeconds;
        }
    } else if (name == "quit") {
        step.action = InputScriptStep::Action::QUIT;
    } else {
        throw LineError("unknown step '" + name + "' (tap, drag, key, type, wait or quit)");
    }
    // Leftover words are an error, so a misspelt "ovr 2" after a drag is reported and not dropped.
    if (at < tokens.size()) {
        throw LineError("unexpected '" + tokens[at].text + "' after the step");
    }
    return step;
}

}  // namespace

std::string InputTarget::Describe() const {
    if (IsObject()) {
        return path;
    }
    std::ostringstream out;
    out << point.x << "," << point.y;
    return out.str();
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& file, std::string* reason) {
    InputScript script;
    script.file_ = file;
    int number = 0;
    size_t start = 0;
    // The <= also takes in the piece after the last newline; an empty text is one blank line and
    // gives a script without steps.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        try {
            if (auto step = StepOf(Tokens(text.substr(start, end - start)))) {
                // Blank and comment lines count too, so the number matches what an editor shows.
                step->line = number;
                script.steps_.push_back(std::move(*step));
            }
        } catch (const LineError& e) {
            if (reason) {
                *reason = file + ":" + std::to_string(number) + ": " + e.what();
            }
            return std::nullopt;
        }
        start = end + 1;
    }
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string* reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (reason) {
            *reason = "cannot read input script '" + path + "'";
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, reason);
}

}  // namespace engine
