/*
 * Holds the stored entries in two maps: Values() for ints, floats and texts, and Foreign() for
 * entries of other kinds or ranges. The first access reads the JSON file and sorts its entries
 * into the two; getters then answer from memory, and setters change the maps and have Save() write
 * both back as one whole file. Code here must reach the data through Values(), since that call
 * does the loading. The maps have no lock.
 */
#include "engine/platform/KeyValueStore.hpp"

#include "engine/json/JsonWriter.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

namespace engine {
namespace {

// While this is false, the next Values() call rebuilds both maps from the file.
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

std::string StorePath() {
    return (std::filesystem::path(PersistentData::dataPath()) / KeyValueStore::kFileName).string();
}

// An unreadable store is set aside, not overwritten, so what the player stored can still be recovered.
void SetAside(const std::string& path, const std::string& why) {
    const std::string aside = path + ".unreadable";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Log::Error(
        fmt::format("Key-value store {} is unreadable ({}); starting empty, the old file is kept as {}", path,
                    why, aside));
}

// Values this store cannot hold (written by something else): read as missing, but written back as they
// were, so another writer's data is not lost or mangled by our next save.
std::map<std::string, boost::json::value>& Foreign() {
    static std::map<std::string, boost::json::value> foreign;
    return foreign;
}

// The entry goes into Foreign() only, so HasKey() is false and getters give their fallback, yet
// Save() still writes it.
void KeepForeign(const std::string& name, const boost::json::value& value, std::string_view why) {
    Foreign()[name] = value;
    Log::Warning(fmt::format("Key-value store: '{}' reads as missing: {}", name, why));
}

}  // namespace

std::map<std::string, KeyValueStore::Value>& KeyValueStore::Values() {
    static std::map<std::string, Value> values;
    if (Loaded()) {
        return values;
    }
    // Set before reading, so a missing or unreadable file counts as loaded and empty and is not
    // tried again on every access.
    Loaded() = true;
    values.clear();
    Foreign().clear();
    const std::string path = StorePath();
    auto text = PersistentData::ReadFile(path);
    if (!text) {
        return values;
    }
    boost::system::error_code ec;
    auto parsed = boost::json::parse(*text, ec);
    if (ec || !parsed.is_object()) {
        SetAside(path, ec ? ec.message() : "not a JSON object");
        return values;
    }
    constexpr double kFloatMax = double(std::numeric_limits<float>::max());
    for (const auto& [key, value] : parsed.as_object()) {
        const std::string name(key);
        if (value.is_int64()) {
            const int64_t v = value.as_int64();
            // 2147483647 still fits an int; 2147483648 goes to Foreign() instead of wrapping to a
            // negative number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                KeepForeign(name, value, fmt::format("{} is outside the 32-bit integer range", v));
            } else {
                values[name] = static_cast<int>(v);
            }
        } else if (value.is_uint64()) {
            // Boost.JSON parses to uint64 only what exceeds the int64 maximum, so no range test is
            // needed.
            KeepForeign(name, value,
                        fmt::format("{} is outside the 32-bit integer range", value.as_uint64()));
        } else if (value.is_double()) {
            const double v = value.as_double();
            // Tested before the cast, because converting a double outside the float range is
            // undefined behaviour: 1e39 is kept as foreign, while 0.1 is merely rounded to the
            // nearest float.
            if (!std::isfinite(v) || std::fabs(v) > kFloatMax) {
                KeepForeign(name, value, fmt::format("{} is outside the float range", v));
            } else {
                values[name] = static_cast<float>(v);
            }
        } else if (value.is_string()) {
            values[name] = std::string(value.as_string());
        } else {
            KeepForeign(name, value, "it is neither a number nor a text");
        }
    }
    return values;
}

bool KeyValueStore::HasKey(const std::string& key) {
    return Values().contains(key);
}

int KeyValueStore::GetInt(const std::string& key, int fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) {
        return fallback;
    }
    // The stored type must match exactly, with no conversion: a key set to 2.5f gives GetInt() its
    // fallback, not 2. GetFloat() and GetString() work the same way.
    if (const int* v = std::get_if<int>(&it->second)) {
        return *v;
    }
    return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) {
        return fallback;
    }
    if (const float* v = std::get_if<float>(&it->second)) {
        return *v;
    }
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) {
        return fallback;
    }
    if (const std::string* v = std::get_if<std::string>(&it->second)) {
        return *v;
    }
    return fallback;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    // Values() has to come before Foreign().erase(): it may load the file, which refills Foreign()
    // and would bring the old entry back.
    Values()[key] = value;
    Foreign().erase(key);
    Save();
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Foreign().erase(key);
    Save();
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Foreign().erase(key);
    Save();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Both maps are erased from before deciding, and a key found in neither causes no file write.
    const bool ours = Values().erase(key) > 0;
    if (Foreign().erase(key) > 0 || ours) {
        Save();
    }
}

void KeyValueStore::Save() {
    const auto& values = Values();  // loads the file first, if it was not read yet
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : Foreign()) {
        // A key in both maps would appear twice in the JSON object, so the value set through this
        // store wins.
        if (values.contains(key)) {
            continue;
        }
        out += first ? "" : ",";
        first = false;
        json::JsonWriter::AppendString(out, key);
        out += ':';
        out += boost::json::serialize(value);
    }
    for (const auto& [key, value] : values) {
        // The flag carries over from the first loop, so a comma also separates the last foreign
        // entry from the first of ours.
        if (!first) {
            out += ',';
        }
        first = false;
        json::JsonWriter::AppendString(out, key);
        out += ':';
        if (const int* i = std::get_if<int>(&value)) {
            json::JsonWriter::AppendInteger(out, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float is kept with a fraction so it reads back as a float, not an integer.
            std::string number;
            json::JsonWriter::AppendNumber(number, static_cast<double>(*f));
            // If 2.0f is printed as "2", it would load as an int and GetFloat() would return its
            // fallback; "2.0" loads as a double and becomes a float again.
            if (number.find_first_of(".eEn") == std::string::npos) {
                number += ".0";
            }
            out += number;
        } else {
            json::JsonWriter::AppendString(out, std::get<std::string>(value));
        }
    }
    out += '}';
    // The path is worked out at each save, so it follows the current data folder even when the
    // values were loaded from another one.
    PersistentData::WriteAtomic(StorePath(), out);
}

void KeyValueStore::Reload() {
    // Call this after changing the data folder, or the next save writes the old folder's values
    // into the new one. The maps themselves are cleared by the next Values() call.
    Loaded() = false;
}

}  // namespace engine
