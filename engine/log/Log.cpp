/*
 * Passes each message to a stderr console, to an optional log file and to in-memory captures. All
 * of them hang off one shared state, and Write holds its mutex while it serves them in turn, so
 * concurrent messages reach each in the same order. Console and file get the text with control
 * characters escaped and long messages shortened, while captures get the original. A capture is
 * registered for exactly its own lifetime. Locks are taken in one order, the state's first and
 * then the capture's.
 */
#include "engine/log/Log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    // Not owned: each capture adds and removes its own pointer under the mutex.
    std::vector<LogCapture*> captures;
};

// Built on first use, so code running during static initialisation can log too.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return spdlog::level::debug;
        case LogLevel::INFO:
            return spdlog::level::info;
        case LogLevel::WARNING:
            return spdlog::level::warn;
        case LogLevel::ERROR:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Creates the logger on first use without locking, so the caller must hold state.mutex. Debug
// messages stay off the console until its level is lowered.
spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        state.console = std::make_shared<spdlog::logger>(
            "client", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        state.console->set_level(spdlog::level::info);
    }
    return *state.console;
}

// Length of the well-formed UTF-8 sequence at text[i] (shortest form, no surrogates), 0 if there is none.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text yields 0 without
    // reading past it.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Lets Write print ordinary messages without making a copy.
bool IsPlain(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F) {
            return false;
        }
    }
    return true;
}

// The cap is compared with the output size before each step, so a character or escape is never
// split. The last piece may overshoot: at cap - 1, a six-character escape ends 5 past it. The size
// note then comes on top.
void AppendEscaped(std::string& out, std::string_view text, size_t cap) {
    constexpr char kHex[] = "0123456789ABCDEF";
    size_t i = 0;
    while (i < text.size() && out.size() < cap) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += text[i++];
            continue;
        }
        switch (b) {
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        const size_t length = b >= 0x80 ? Utf8Length(text, i) : 0;
        if (length == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // a C1 control: terminals take U+009B as the start of an escape sequence
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += kHex[c1 >> 4];
            out += kHex[c1 & 15];
            i += 2;
        } else if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Other control bytes, DEL and bytes of broken UTF-8 end up here one at a time; ESC
            // becomes \x1B.
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            ++i;
        }
    }
    if (i < text.size()) {
        out += fmt::format(" ... ({} bytes)", text.size());
    }
}

}  // namespace

std::string Log::Printable(std::string_view text, size_t cap) {
    std::string out;
    out.reserve(std::min(text.size(), cap) + 32);
    AppendEscaped(out, text, cap);
    return out;
}

std::string Log::Excerpt(std::string_view text, size_t cap) {
    if (text.size() <= cap) {
        return std::string(text);
    }
    // cut before a UTF-8 continuation byte so the prefix ends on a whole character
    size_t end = cap;
    // The size check above keeps text[end] in range. With cap 2, the bytes 61 C3 A9 step back from
    // A9 to C3 and give "a ... (3 bytes)".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return fmt::format("{} ... ({} bytes)", text.substr(0, end), text.size());
}

void Log::Write(LogLevel level, std::string_view text) {
    // Declared outside the branch because printed may point into it until the end. Escaping is
    // done before the lock is taken.
    std::string escaped;
    std::string_view printed = text;
    if (text.size() > kMaxLineBytes || !IsPlain(text)) {
        escaped = Printable(text);
        printed = escaped;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The message is passed as an argument, so braces in it are not read as format fields. Each
    // logger filters by its own level; captures receive every level.
    Console(state).log(ToSpd(level), "{}", printed);
    if (state.file) {
        state.file->log(ToSpd(level), "{}", printed);
    }
    // captures see the message itself, as it was written
    for (auto* capture : state.captures) {
        capture->Append(level, text);
    }
}

void Log::SetFile(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The old file is closed before the new one is tried, so an empty path or a failed open leaves
    // file logging off.
    if (state.file) {
        state.file->flush();
        state.file.reset();
    }
    if (path.empty()) {
        return;
    }
    try {
        // The flag truncates an existing file.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        state.file = std::make_shared<spdlog::logger>("client-file", sink);
        state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        state.file->set_level(spdlog::level::debug);
        // Debug lines may wait in the buffer until a line of info or above is written.
        state.file->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        // Goes straight to the console logger, as Write would try to lock the mutex already held
        // here.
        Console(state).error("Cannot open log file {}: {}", path, e.what());
    }
}

void Log::SilenceConsole() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // File and captures are unaffected, and a later SetConsoleLevel turns the console on again.
    Console(state).set_level(spdlog::level::off);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Console(state).set_level(ToSpd(level));
}

LogCapture::LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

// Waits for a running Write to finish, so no Write can still use this pointer once the destructor
// returns.
LogCapture::~LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

// Runs with the state's mutex held, so nothing may log while holding mutex_.
void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    // Returns a copy, which the caller can read while other threads go on logging.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    // Count takes the lock itself.
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line with the fragment twice adds one. An empty fragment
// matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
