#pragma once
// Composite formats with numbered placeholders: "{0}", "{1,5}", "{0:D2}", "{0:0.##}"; "{{" and "}}" are
// literal braces. Numbers always use a dot, whatever the machine's locale.
//
// Specifiers: D or Dn (integers, at least n digits), custom patterns of 0 and # with an optional decimal
// point ("0", "00", "0.##", "0.0#", "#.#"; rounding half away from zero, # drops trailing zeros), and none
// (integers exactly, floats in their shortest round-trip form). Texts ignore specifiers. An unknown
// specifier shows the value plainly; a placeholder with a bad or missing index stays in the text as written.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "framework/text/FormatArg.hpp"

class CompositeFormat {
public:
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::string out;
        if constexpr (sizeof...(Args) == 0) {
            Append(out, format, {});
        } else {
            const FormatArg values[] = {FormatArg(args)...};
            Append(out, format, std::span<const FormatArg>(values));
        }
        return out;
    }

    // Appends to `out`, so a caller that refreshes a text every frame can reuse its buffer.
    static void Append(std::string& out, std::string_view format, std::span<const FormatArg> args);
    // One value with one specifier ("" for plain).
    static void AppendValue(std::string& out, const FormatArg& value, std::string_view specifier);
};
