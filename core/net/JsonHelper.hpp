#pragma once
// JSON text of payloads and envelopes, and records from JSON text. Texts are written as the server reads
// them: ASCII only, everything outside printable ASCII as \uXXXX of UTF-16 code units.
#include "engine/json/DirectReader.hpp"
#include "engine/json/JsonMapper.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class JsonHelper {
public:
    // A text becomes a JSON string; numbers, booleans, enumerations (as integers), lists, maps, records
    // (through the mapper) and boost::json values become their JSON.
    template <class T>
    static std::string ToJson(const T& value) {
        std::string out;
        AppendJson(out, value);
        return out;
    }

    // Same as ToJson, appended to out (saves a copy when building a larger text).
    template <class T>
    static void AppendJson(std::string& out, const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            engine::json::JsonWriter::AppendString(out, std::string_view(value));
        } else {
            engine::json::WriteTo(out, value);
        }
    }

    // None for an empty text, a blank one or JSON null; otherwise the record. Throws engine::json::JsonError
    // for text that is not JSON or does not fit T.
    template <class T>
    static std::shared_ptr<T> ToObject(std::string_view json) {
        if (IsBlank(json)) {
            return nullptr;
        }
        // Straight from the parser when it can; whatever it does not take (and every error, which the
        // document's reading words) goes through the document.
        if (auto direct = engine::json::direct::TryRead<std::shared_ptr<T>>(json)) {
#ifdef ENGINE_JSON_CROSS_CHECK
            CrossCheck<T>(json, *direct);
#endif
            return std::move(*direct);
        }
        return FromDocument<T>(json);
    }

    // The quoted JSON string of a UTF-8 text.
    static std::string Escape(std::string_view text) {
        std::string out;
        engine::json::JsonWriter::AppendString(out, text);
        return out;
    }

private:
    template <class T>
    static std::shared_ptr<T> FromDocument(std::string_view json) {
        return engine::json::WithDocument(json, [](const boost::json::value& document) -> std::shared_ptr<T> {
            if (document.is_null()) {
                return nullptr;
            }
            auto record = std::make_shared<T>();
            engine::json::FromValue(document, *record);
            return record;
        });
    }

#ifdef ENGINE_JSON_CROSS_CHECK
    // Fuzz builds: both roads must give the same record; a difference aborts, so the fuzzer keeps the text.
    template <class T>
    static void CrossCheck(std::string_view json, const std::shared_ptr<T>& direct) {
        const std::string a = direct ? engine::json::Write(*direct) : "null";
        std::string b;
        try {
            const auto document = FromDocument<T>(json);
            b = document ? engine::json::Write(*document) : "null";
        } catch (const engine::json::JsonError& e) {
            b = std::string("error: ") + e.what();
        }
        if (a != b) {
            engine::json::direct::CrossCheckFailed(json, a, b);
        }
    }
#endif

    static bool IsBlank(std::string_view json) {
        return json.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }
};
