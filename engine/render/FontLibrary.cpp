/*
 * Hands out SDL_ttf fonts, opening each combination of face, clamped size and style on first
 * request and keeping it open for later ones. Faces sit in a list whose index is the face id, with
 * the default family in slot 0. Replacing a file closes cached fonts by face, or by face and
 * style, so that the next Get opens them anew. One shared state owns the fonts: a pointer from Get
 * is valid only until its font is closed.
 */
#include "engine/render/FontLibrary.hpp"

#include "engine/log/Log.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace engine {

namespace {

constexpr const char* kDefaultFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};

struct Face {
    std::string name;
    // Indexed by the FontStyle value: 0 regular, 1 bold, 2 italic, 3 both.
    std::array<std::string, 4> files;
};

struct FontState {
    bool ttfReady = false;
    std::vector<Face> faces{{"", {kDefaultFiles[0], kDefaultFiles[1], kDefaultFiles[2], kDefaultFiles[3]}}};
    std::map<std::tuple<int, int, int>, TTF_Font*> open;  // face, size, style
    // Paths whose failure was already logged; repeated requests stay quiet.
    std::set<std::string> failed;
    // Fonts must be closed while the library is still running, so TTF_Quit comes last, and only if
    // TTF_Init succeeded.
    ~FontState() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        if (ttfReady) {
            TTF_Quit();
        }
    }
};

FontState& F() {
    static FontState state;
    return state;
}

int Index(FontStyle style) {
    return std::clamp(static_cast<int>(style), 0, 3);
}

// The matcher is a plain function pointer and cannot capture, so the values to compare travel as a
// and b.
void CloseWhere(bool (*match)(const std::tuple<int, int, int>&, int, int), int a, int b) {
    auto& f = F();
    for (auto it = f.open.begin(); it != f.open.end();) {
        if (match(it->first, a, b)) {
            TTF_CloseFont(it->second);
            it = f.open.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void FontLibrary::SetFontFile(FontStyle style, const std::string& path) {
    F().faces[0].files[Index(style)] = path;
    CloseWhere([](const auto& key, int face, int s) { return std::get<0>(key) == face && std::get<2>(key) == s; },
               DEFAULT_FACE, Index(style));
}

const std::string& FontLibrary::FontFile(FontStyle style) {
    return F().faces[0].files[Index(style)];
}

int FontLibrary::RegisterFont(const std::string& name, const std::string& path) {
    auto& f = F();
    // With the same path in all four slots, Get finds the styled path equal to the regular one and
    // lets SDL_ttf draw bold and italic.
    const std::array<std::string, 4> files{path, path, path, path};
    if (auto known = FindFont(name)) {
        // The slot is reused, so face ids handed out earlier stay valid.
        f.faces[size_t(*known)].files = files;
        CloseWhere([](const auto& key, int face, int) { return std::get<0>(key) == face; }, *known, 0);
        return *known;
    }
    f.faces.push_back({name, files});
    return int(f.faces.size() - 1);
}

std::optional<int> FontLibrary::FindFont(std::string_view name) {
    const auto& faces = F().faces;
    // Starts at 1, so the default family's empty name is never matched.
    for (size_t i = 1; i < faces.size(); ++i) {
        if (faces[i].name == name) {
            return int(i);
        }
    }
    return std::nullopt;
}

_TTF_Font* FontLibrary::Get(int pixelSize, FontStyle style, int face) {
    auto& f = F();
    if (!f.ttfReady) {
        // A failed start leaves ttfReady false, so the next call tries again.
        if (TTF_Init() != 0) {
            Log::Error(fmt::format("Font engine does not start: {}", TTF_GetError()));
            return nullptr;
        }
        f.ttfReady = true;
    }
    if (face < 0 || size_t(face) >= f.faces.size()) {
        face = DEFAULT_FACE;
    }
    const int size = std::clamp(pixelSize, 1, 512);
    // The key holds the clamped size: requests for 600 and 512 pixels share one font.
    const auto key = std::make_tuple(face, size, Index(style));
    if (auto it = f.open.find(key); it != f.open.end()) {
        return it->second;
    }
    const auto& files = f.faces[size_t(face)].files;
    std::string path = files[Index(style)];
    if (!std::filesystem::exists(path)) {
        // A missing styled face falls back to the regular one rather than showing nothing.
        path = files[0];
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        if (f.failed.insert(path).second) {
            Log::Error(fmt::format("Font '{}' cannot be opened: {}", path, TTF_GetError()));
        }
        return nullptr;
    }
    // Styles without a file of their own are drawn by the font engine.
    if (path == files[0] && style != FontStyle::NORMAL) {
        // The style stays set on the font object, which is why style is part of the cache key.
        int ttfStyle = 0;
        if (style == FontStyle::BOLD || style == FontStyle::BOLD_AND_ITALIC) {
            ttfStyle |= TTF_STYLE_BOLD;
        }
        if (style == FontStyle::ITALIC || style == FontStyle::BOLD_AND_ITALIC) {
            ttfStyle |= TTF_STYLE_ITALIC;
        }
        TTF_SetFontStyle(font, ttfStyle);
    }
    f.open.emplace(key, font);
    return font;
}

void FontLibrary::CloseAll() {
    auto& f = F();
    for (auto& [key, font] : f.open) {
        TTF_CloseFont(font);
    }
    f.open.clear();
}

}  // namespace engine
