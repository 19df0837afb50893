#pragma once
// The change text of a hero stat line: " <color=C>(+5)</color>" for a change of 5, "(-5)" for -5. A change
// of 0 shows nothing (no "(-0)"), nor does one that is not a whole number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class StatDeltaFormat {
public:
    // A whole 64-bit number with an optional sign and nothing else; none otherwise.
    static std::optional<std::int64_t> WholeNumber(std::string_view text);
    // None when nothing is to be shown.
    static std::optional<std::string> ChangeText(std::string_view deltaValue, std::string_view color);
};
