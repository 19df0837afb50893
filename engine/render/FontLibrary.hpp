#pragma once
// Open TrueType fonts by pixel size and style (SDL2_ttf). The default family is DejaVu Sans, which
// covers Latin and Cyrillic. Main thread only.
#include <string>

struct _TTF_Font;

namespace engine {

enum class FontStyle { NORMAL = 0, BOLD = 1, ITALIC = 2, BOLD_AND_ITALIC = 3 };

class FontLibrary {
public:
    // Replaces the file used for a style; open fonts of that style are closed.
    static void SetFontFile(FontStyle style, const std::string& path);
    static const std::string& FontFile(FontStyle style);

    // A font of the pixel size (clamped to 1..512); nullptr (logged once per file) when it cannot be opened.
    static _TTF_Font* Get(int pixelSize, FontStyle style);

    // Closes every font (tests and shutdown).
    static void CloseAll();
};

}  // namespace engine
