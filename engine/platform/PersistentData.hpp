#pragma once
// The application's persistent data folder and the file operations on it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PersistentData {
public:
    // The folder (created on first use). Defaults to "./client-data"; the client's --data-dir sets it.
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    // Full path of a file name inside the folder; none for names that would leave it.
    static std::optional<std::string> PathOf(std::string_view fileName);

    // Writes a temporary file beside the target, then renames it over the target, so a crash mid-write
    // never leaves a half file. Returns false (with a log line) on failure.
    static bool WriteAtomic(const std::string& path, std::string_view bytes);
    static std::optional<std::string> ReadFile(const std::string& path);
};

}  // namespace engine
