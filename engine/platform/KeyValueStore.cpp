#include "engine/platform/KeyValueStore.hpp"

#include "engine/json/JsonWriter.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <boost/json.hpp>

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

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

}  // namespace

std::map<std::string, KeyValueStore::Value>& KeyValueStore::Values() {
    static std::map<std::string, Value> values;
    if (Loaded()) {
        return values;
    }
    Loaded() = true;
    values.clear();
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
    for (const auto& [key, value] : parsed.as_object()) {
        const std::string name(key);
        if (value.is_int64()) {
            values[name] = static_cast<int>(value.as_int64());
        } else if (value.is_double()) {
            values[name] = static_cast<float>(value.as_double());
        } else if (value.is_string()) {
            values[name] = std::string(value.as_string());
        } else {
            Log::Warning(
                fmt::format("Key-value store: ignoring '{}', which is neither a number nor a text", name));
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
    Values()[key] = value;
    Save();
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Save();
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (Values().erase(key) > 0) {
        Save();
    }
}

void KeyValueStore::Save() {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : Values()) {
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
            if (number.find_first_of(".eEn") == std::string::npos) {
                number += ".0";
            }
            out += number;
        } else {
            json::JsonWriter::AppendString(out, std::get<std::string>(value));
        }
    }
    out += '}';
    PersistentData::WriteAtomic(StorePath(), out);
}

void KeyValueStore::Reload() {
    Loaded() = false;
}

}  // namespace engine
