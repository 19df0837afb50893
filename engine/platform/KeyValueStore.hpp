#pragma once
// The persistent key-value store: integers, floats and texts by key, kept in one JSON file of the
// data folder. Every change is written through at once.
#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void Save();

    // Forgets the loaded values so the next use reads the file again (a new data folder, tests).
    static void Reload();
    static constexpr const char* kFileName = "prefs.json";

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Values();
};

}  // namespace engine
