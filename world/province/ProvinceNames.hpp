#pragma once
// Players' own texts on the map: shown as they were typed, never read as rich-text markup.
#include <string>
#include <string_view>

struct ProvinceNames {
    // Every "<" is followed by a zero-width space, so no tag of the text parses; what shows is unchanged.
    static std::string EscapeRichText(std::string_view text);
};
