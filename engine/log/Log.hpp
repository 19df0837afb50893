#pragma once
// The engine log: spdlog underneath, plus a capture sink that tests use to read what was written.
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::DEBUG, text); }
    static void Info(std::string_view text) { Write(LogLevel::INFO, text); }
    static void Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
    static void Error(std::string_view text) { Write(LogLevel::ERROR, text); }
    // The console and the file get every message as one line of text: control characters (newline, ESC,
    // NUL...), C1 controls and bytes that are not UTF-8 are written as escapes (\n, \x1B, \u009B), and a
    // message longer than kMaxLineBytes keeps its start and gains its full length (see Printable).
    static void Write(LogLevel level, std::string_view text);

    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kExcerptBytes = 512;
    // The text as a log line shows it: escaped, and cut after `cap` bytes with " ... (N bytes)" added.
    static std::string Printable(std::string_view text, size_t cap = kMaxLineBytes);
    // A prefix of outside text (payloads, values) short enough for a log line, with the text's length when
    // it was cut; escaping is left to Write. Cheap for large texts: only the prefix is copied.
    static std::string Excerpt(std::string_view text, size_t cap = kExcerptBytes);

    // Also write to this file (the client's --log-file); empty path stops file logging.
    static void SetFile(const std::string& path);
    // Lowest level that reaches the console (capture sinks always see everything).
    static void SetConsoleLevel(LogLevel level);
    // Nothing reaches the console (fuzzing runs millions of inputs that each log); the file still logs.
    static void SilenceConsole();
};

// Records every message written while it exists, as it was given; safe to use from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

    // Called by the log for every line.
    void Append(LogLevel level, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
