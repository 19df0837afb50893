#include "engine/render/FontLibrary.hpp"

#include "engine/log/Log.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

namespace engine {

namespace {

constexpr const char* kDefaultFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};

struct FontState {
    bool ttfReady = false;
    std::array<std::string, 4> files{kDefaultFiles[0], kDefaultFiles[1], kDefaultFiles[2], kDefaultFiles[3]};
    std::map<std::pair<int, int>, TTF_Font*> open;
    std::set<std::string> failed;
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

}  // namespace

void FontLibrary::SetFontFile(FontStyle style, const std::string& path) {
    auto& f = F();
    f.files[Index(style)] = path;
    for (auto it = f.open.begin(); it != f.open.end();) {
        if (it->first.second == Index(style)) {
            TTF_CloseFont(it->second);
            it = f.open.erase(it);
        } else {
            ++it;
        }
    }
}

const std::string& FontLibrary::FontFile(FontStyle style) {
    return F().files[Index(style)];
}

_TTF_Font* FontLibrary::Get(int pixelSize, FontStyle style) {
    auto& f = F();
    if (!f.ttfReady) {
        if (TTF_Init() != 0) {
            Log::Error(fmt::format("Font engine does not start: {}", TTF_GetError()));
            return nullptr;
        }
        f.ttfReady = true;
    }
    const int size = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(size, Index(style));
    if (auto it = f.open.find(key); it != f.open.end()) {
        return it->second;
    }
    std::string path = f.files[Index(style)];
    if (!std::filesystem::exists(path)) {
        // A missing styled face falls back to the regular one rather than showing nothing.
        path = f.files[0];
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        if (f.failed.insert(path).second) {
            Log::Error(fmt::format("Font '{}' cannot be opened: {}", path, TTF_GetError()));
        }
        return nullptr;
    }
    if (path == f.files[0] && (style == FontStyle::BOLD || style == FontStyle::BOLD_AND_ITALIC)) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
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
