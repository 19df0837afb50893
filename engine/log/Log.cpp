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
    std::vector<LogCapture*> captures;
};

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

spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        state.console = std::make_shared<spdlog::logger>(
            "client", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        state.console->set_level(spdlog::level::info);
    }
    return *state.console;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Console(state).log(ToSpd(level), "{}", text);
    if (state.file) {
        state.file->log(ToSpd(level), "{}", text);
    }
    for (auto* capture : state.captures) {
        capture->Append(level, text);
    }
}

void Log::SetFile(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) {
        state.file->flush();
        state.file.reset();
    }
    if (path.empty()) {
        return;
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        state.file = std::make_shared<spdlog::logger>("client-file", sink);
        state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        state.file->set_level(spdlog::level::debug);
        state.file->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        Console(state).error("Cannot open log file {}: {}", path, e.what());
    }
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

LogCapture::~LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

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
