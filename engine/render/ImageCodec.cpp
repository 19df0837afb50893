#include "engine/render/ImageCodec.hpp"

#include "engine/log/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return nullptr;
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels[size_t(y) * size_t(w) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(pixels), name);
}

// The surface views the texture's pixels; it must not outlive them.
SDL_Surface* ViewSurface(const Texture& texture) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.pixels().data()), texture.width(),
                                              texture.height(), 32, texture.width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

size_t GrowWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::Error(fmt::format("Image '{}' is empty", name));
        return nullptr;
    }
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = ops ? IMG_Load_RW(ops, 1) : nullptr;
    if (!loaded) {
        Log::Error(fmt::format("Image '{}' does not decode: {}", name, IMG_GetError()));
        return nullptr;
    }
    auto texture = FromSurface(loaded, name);
    SDL_FreeSurface(loaded);
    if (!texture) {
        Log::Error(fmt::format("Image '{}' does not convert to RGBA: {}", name, SDL_GetError()));
    }
    return texture;
}

std::shared_ptr<Texture> ImageCodec::DecodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Image file '{}' cannot be opened", path));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

bool ImageCodec::WritePng(const Texture& texture, const std::string& path) {
    if (texture.empty()) {
        Log::Error(fmt::format("Screenshot '{}' not written: empty image", path));
        return false;
    }
    SDL_Surface* surface = ViewSurface(texture);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        Log::Error(fmt::format("PNG '{}' not written: {}", path, SDL_GetError()));
    }
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.empty()) {
        return out;
    }
    SDL_Surface* surface = ViewSurface(texture);
    SDL_RWops* ops = SDL_AllocRW();
    if (!surface || !ops) {
        SDL_FreeSurface(surface);
        if (ops) {
            SDL_FreeRW(ops);
        }
        return out;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &out;
    ops->write = GrowWrite;
    ops->size = [](SDL_RWops*) -> Sint64 { return -1; };
    ops->seek = [](SDL_RWops* o, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(o->hidden.unknown.data1)->size());
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->close = [](SDL_RWops* o) -> int {
        SDL_FreeRW(o);
        return 0;
    };
    if (IMG_SavePNG_RW(surface, ops, 1) != 0) {
        Log::Error(fmt::format("PNG encoding failed: {}", SDL_GetError()));
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace engine
