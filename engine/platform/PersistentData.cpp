/*
 * Keeps the data folder's path and reads and writes whole files. Callers build a path from
 * dataPath() or PathOf() and pass it to ReadFile() or WriteAtomic(), which take it as given: the
 * check on names is in PathOf() alone. Writing goes through a temporary file beside the target, so
 * a reader finds the old content or the new, not a mixture.
 */
#include "engine/platform/PersistentData.hpp"

#include "engine/log/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {
std::string& PathSlot() {
    static std::string path = "client-data";
    return path;
}
}  // namespace

const std::string& PersistentData::dataPath() {
    std::error_code ec;
    // Creates the folder on every call, so it exists before a write and comes back if deleted. An
    // error is ignored here and shows up when the file is opened.
    std::filesystem::create_directories(PathSlot(), ec);
    return PathSlot();
}

void PersistentData::SetDataPath(std::string path) {
    PathSlot() = path.empty() ? "client-data" : std::move(path);
}

std::optional<std::string> PersistentData::PathOf(std::string_view fileName) {
    // Only whole names are matched against the dots: "..": refused, "..a": accepted, "a/b":
    // refused for its separator.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos || fileName.find('\\') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        Log::Error(fmt::format("Refused data file name '{}': it must be a plain name inside the data folder",
                               fileName));
        return std::nullopt;
    }
    return (std::filesystem::path(dataPath()) / std::string(fileName)).string();
}

bool PersistentData::WriteAtomic(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    // Made afresh, never through a link planted under its name: a write must not land outside the folder.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(temp.c_str());  // left by a crash mid-write, or a link: unlink removes the name only
        // Tried again once only; if the name is taken again, the write fails.
        fd = ::open(temp.c_str(), flags, 0644);
    }
    if (fd < 0) {
        Log::Error(fmt::format("Cannot write {}: {}", path, std::strerror(errno)));
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Error(fmt::format("Cannot write {}: {}", path, std::strerror(errno)));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write() may take fewer bytes than asked: if it takes 4 of 10, the next round starts at
        // offset 4 with 6 left.
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error(fmt::format("Cannot replace {}: {}", path, std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> PersistentData::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives nullopt without a log line, as on a first run; an
    // existing empty file gives an empty string.
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Error(fmt::format("Cannot read {}", path));
        return std::nullopt;
    }
    return buffer.str();
}

}  // namespace engine
