#pragma once
#include <boost/json/value.hpp>

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::json {

// Appends JSON text in the form the server reads: pure ASCII (everything outside printable ASCII becomes
// \uXXXX of UTF-16 code units, uppercase hex) and numbers that do not depend on the machine's locale.
class JsonWriter {
public:
    // A quoted JSON string of UTF-8 text; invalid UTF-8 bytes are written as \uFFFD.
    static void AppendString(std::string& out, std::string_view utf8);
    // The same escaping without the quotes.
    static void AppendEscaped(std::string& out, std::string_view utf8);

    static void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }
    static void AppendNull(std::string& out) { out += "null"; }

    template <std::integral I>
    static void AppendInteger(std::string& out, I value) {
        char buffer[24];
        // Widened so that char types and the like format as numbers too.
        std::to_chars_result result{};
        if constexpr (std::is_signed_v<I>) {
            result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        } else {
            result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(value));
        }
        out.append(buffer, result.ptr);
    }

    // Shortest text that reads back to the same number; NaN and infinities have no JSON form and become null.
    static void AppendNumber(std::string& out, double value);
    static void AppendNumber(std::string& out, float value);

    // Any JSON document, strings escaped as above.
    static void AppendValue(std::string& out, const boost::json::value& value);
    static void AppendArray(std::string& out, const boost::json::array& array);
    static void AppendObject(std::string& out, const boost::json::object& object);
};

}  // namespace engine::json
