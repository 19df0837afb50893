#pragma once
// Open TrueType fonts by face, pixel size and style (SDL2_ttf). Face 0 is the default family, DejaVu Sans,
// which covers Latin and Cyrillic; other faces are font assets registered by name (rich text's
// <font="Name"> and labels' font field pick them). Main thread only.
#include <optional>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace engine {

enum class FontStyle { NORMAL = 0, BOLD = 1, ITALIC = 2, BOLD_AND_ITALIC = 3 };

class FontLibrary {
public:
    static constexpr int DEFAULT_FACE = 0;

    // Replaces the file used for a style of the default family; open fonts of that style are closed.
    static void SetFontFile(FontStyle style, const std::string& path);
    static const std::string& FontFile(FontStyle style);

    // A font asset: one file whose bold and italic are drawn by the font engine. Registering a known name
    // again replaces its file. Returns the face id.
    static int RegisterFont(const std::string& name, const std::string& path);
    // The face of a registered font asset.
    static std::optional<int> FindFont(std::string_view name);

    // A font of the face and pixel size (clamped to 1..512); nullptr (logged once per file) when it cannot be
    // opened. An unknown face is the default family.
    static _TTF_Font* Get(int pixelSize, FontStyle style, int face = DEFAULT_FACE);

    // Closes every font (tests and shutdown).
    static void CloseAll();
};

}  // namespace engine
