/*
 * Reads image sizes from headers, decodes images to RGBA textures and writes textures as PNG
 * through SDL_image. Decode takes the size from the header, checks it against the limits, and only
 * then lets SDL_image work and copies the result into a tightly packed vector. The size readers
 * work on the byte span alone and check its length before reading a field. Both PNG writers go
 * through a surface that borrows the texture's pixels.
 */
#include "engine/render/ImageCodec.hpp"

#include "engine/log/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// SDL keeps its error text in per-thread storage that only its own threads free; a worker thread of ours
// that decoded an image frees it when it ends.
struct SdlThreadState {
    ~SdlThreadState() { SDL_TLSCleanup(); }
};

void TouchSdlOnThisThread() {
    // A thread_local inside a function is constructed when control first reaches it, so only
    // threads that call this run the cleanup, once each.
    thread_local SdlThreadState state;
    (void)state;
}

// The Be readers serve PNG and JPEG, the Le readers GIF, BMP and WebP: bytes 01 02 are 258 in Be16
// and 513 in Le16. They check no bounds; the caller must.
uint32_t Be16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | p[1];
}
uint32_t Be32(const uint8_t* p) {
    return Be16(p) << 16 | Be16(p + 2);
}
uint32_t Le16(const uint8_t* p) {
    return uint32_t(p[1]) << 8 | p[0];
}
uint32_t Le24(const uint8_t* p) {
    return uint32_t(p[2]) << 16 | Le16(p);
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | Le24(p);
}

// A span too short to hold the magic at that offset is a mismatch, not a read past the end.
bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic, size_t at = 0) {
    return bytes.size() >= at + magic.size() &&
           std::memcmp(bytes.data() + at, magic.data(), magic.size()) == 0;
}

// Takes 64-bit values so that a 32-bit field above INT_MAX is refused before it is narrowed to
// int.
std::optional<ImageCodec::Size> SizeOf(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
        return std::nullopt;
    }
    return ImageCodec::Size{int(width), int(height)};
}

std::optional<ImageCodec::Size> JpegSize(std::span<const uint8_t> b) {
    // Skips the two-byte start marker that ReadSize has already matched, then walks from segment
    // to segment.
    size_t pos = 2;
    while (pos < b.size()) {
        if (b[pos] != 0xFF) {
            return std::nullopt;
        }
        while (pos < b.size() && b[pos] == 0xFF) {
            ++pos;  // fill bytes
        }
        if (pos >= b.size()) {
            return std::nullopt;
        }
        const uint8_t marker = b[pos++];
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // no length
        }
        if (marker == 0xD9 || marker == 0xDA || pos + 2 > b.size()) {
            return std::nullopt;  // image data before any frame header
        }
        const size_t length = Be16(&b[pos]);
        // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From pos come two length bytes, one precision byte, then height and width of two
            // bytes each: 7 bytes, with the height first.
            if (length < 7 || pos + 7 > b.size()) {
                return std::nullopt;
            }
            return SizeOf(Be16(&b[pos + 5]), Be16(&b[pos + 3]));
        }
        // The length counts its own two bytes, so less than 2 is malformed, and 0 would not
        // advance at all.
        if (length < 2) {
            return std::nullopt;
        }
        pos += length;
    }
    return std::nullopt;
}

// The decoder sizes the picture by the first image's descriptor, the screen by the header: both count.
std::optional<ImageCodec::Size> GifSize(std::span<const uint8_t> b) {
    if (b.size() < 13) {
        return std::nullopt;
    }
    uint32_t width = Le16(&b[6]);
    uint32_t height = Le16(&b[8]);
    // The fixed part is 13 bytes. The top flag bit announces a colour table of 3 bytes per colour:
    // low bits 7 mean 2 << 7 = 256 colours, 768 bytes, so the first block is at 781.
    size_t pos = 13 + ((b[10] & 0x80) ? 3u * (2u << (b[10] & 7)) : 0u);
    while (pos < b.size()) {
        const uint8_t block = b[pos];
        if (block == 0x2C) {
            if (pos + 9 > b.size()) {
                return std::nullopt;
            }
            width = std::max(width, Le16(&b[pos + 5]));
            height = std::max(height, Le16(&b[pos + 7]));
            return SizeOf(width, height);
        }
        // Only extension blocks may be skipped on the way to the first image; any other block ends
        // the search without a size.
        if (block != 0x21 || pos + 2 >= b.size()) {
            return std::nullopt;
        }
        pos += 2;  // introducer and label, then sub-blocks up to an empty one
        while (pos < b.size() && b[pos] != 0) {
            // The length byte does not count itself, so a sub-block of 4 bytes advances by 5. The
            // increment after the loop steps over the empty one.
            pos += size_t(b[pos]) + 1;
        }
        ++pos;
    }
    return std::nullopt;
}

std::optional<ImageCodec::Size> BmpSize(std::span<const uint8_t> b) {
    if (b.size() < 26) {
        return std::nullopt;
    }
    // A header size of 12 marks the old core layout with 16-bit sides; the others are read as
    // signed 32-bit ones.
    if (Le32(&b[14]) == 12) {
        return SizeOf(Le16(&b[18]), Le16(&b[20]));
    }
    // Widened to 64 bits so that negating a height of -2147483648 is defined; the result exceeds
    // INT_MAX and SizeOf refuses it.
    const int64_t width = int32_t(Le32(&b[18]));
    const int64_t height = int32_t(Le32(&b[22]));  // negative: rows from the top
    if (width <= 0) {
        return std::nullopt;
    }
    return SizeOf(uint64_t(width), uint64_t(height < 0 ? -height : height));
}

std::optional<ImageCodec::Size> WebpSize(std::span<const uint8_t> b) {
    // The chunk tag at byte 12 selects one of three layouts: lossy, lossless or extended.
    if (StartsWith(b, "VP8 ", 12)) {
        if (b.size() < 30 || !(b[23] == 0x9D && b[24] == 0x01 && b[25] == 0x2A)) {
            return std::nullopt;
        }
        // Each side is the low 14 bits; the upper two hold a scaling hint.
        return SizeOf(Le16(&b[26]) & 0x3FFF, Le16(&b[28]) & 0x3FFF);
    }
    if (StartsWith(b, "VP8L", 12)) {
        if (b.size() < 25 || b[20] != 0x2F) {
            return std::nullopt;
        }
        const uint32_t bits = Le32(&b[21]);
        // Width and height are packed as 14 bits each and stored minus one, so all zero bits mean
        // 1 x 1.
        return SizeOf((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (StartsWith(b, "VP8X", 12) && b.size() >= 30) {
        return SizeOf(uint64_t(Le24(&b[24])) + 1, uint64_t(Le24(&b[27])) + 1);
    }
    return std::nullopt;
}

// Leaves the loaded surface to the caller and frees only its own converted copy. RGBA32 means the
// bytes R, G, B, A in memory on either endianness.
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
        // Copied row by row because a surface's pitch may be larger than width * 4.
        std::memcpy(&pixels[size_t(y) * size_t(w) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(pixels), name);
}

// The surface views the texture's pixels; it must not outlive them.
SDL_Surface* ViewSurface(const Texture& texture) {
    // SDL takes a non-const pointer, though the PNG writers only read through it.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.pixels().data()), texture.width(),
                                              texture.height(), 32, texture.width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// Write callback for EncodePng: appends to the vector in data1 and returns count, which tells SDL
// that every object was written.
size_t GrowWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

}  // namespace

std::optional<ImageCodec::Size> ImageCodec::ReadSize(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        // After the 8-byte signature and a 4-byte chunk length, the first chunk's type is at 12,
        // its width at 16 and its height at 20.
        if (bytes.size() < 24 || !StartsWith(bytes, "IHDR", 12)) {
            return std::nullopt;
        }
        return SizeOf(Be32(&bytes[16]), Be32(&bytes[20]));
    }
    if (StartsWith(bytes, "\xff\xd8")) {
        return JpegSize(bytes);
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        return GifSize(bytes);
    }
    if (StartsWith(bytes, "BM")) {
        return BmpSize(bytes);
    }
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) {
        return WebpSize(bytes);
    }
    return std::nullopt;
}

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::Error(fmt::format("Image '{}' is empty", name));
        return nullptr;
    }
    // The header decides before the decoder allocates: a tiny file can announce gigabytes of pixels.
    const auto size = ReadSize(bytes);
    if (!size) {
        Log::Error(
            fmt::format("Image '{}' is refused: not a readable PNG, JPEG, GIF, BMP or WebP header", name));
        return nullptr;
    }
    // Multiplied in 64 bits, so large sides cannot wrap. 16384 x 1024 is exactly the budget and
    // passes; 16385 x 1 fails on its side alone.
    if (uint64_t(size->width) * uint64_t(size->height) > kMaxPixels || size->width > kMaxSide ||
        size->height > kMaxSide) {
        Log::Error(fmt::format("Image '{}' is refused: {} x {} pixels is above the budget of {} pixels", name,
                               size->width, size->height, kMaxPixels));
        return nullptr;
    }
    // SDL_RWFromConstMem takes the length as an int.
    if (bytes.size() > size_t(INT_MAX)) {
        Log::Error(fmt::format("Image '{}' is refused: {} bytes", name, bytes.size()));
        return nullptr;
    }
    TouchSdlOnThisThread();
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close ops, on failure as well. The stream reads straight from bytes,
    // which must stay alive until the load returns.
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
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, path);
}

bool ImageCodec::WritePng(const Texture& texture, const std::string& path) {
    if (texture.empty()) {
        Log::Error(fmt::format("Screenshot '{}' not written: empty image", path));
        return false;
    }
    TouchSdlOnThisThread();
    SDL_Surface* surface = ViewSurface(texture);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        Log::Error(fmt::format("PNG '{}' not written: {}", path, SDL_GetError()));
    }
    // Frees the surface but not the borrowed pixels; a null surface is accepted.
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.empty()) {
        return out;
    }
    TouchSdlOnThisThread();
    SDL_Surface* surface = ViewSurface(texture);
    SDL_RWops* ops = SDL_AllocRW();
    // Either allocation can fail alone, so whichever succeeded is released.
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
    // Reports the end of the vector whatever position is asked for, since writes can only append.
    ops->seek = [](SDL_RWops* o, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(o->hidden.unknown.data1)->size());
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->close = [](SDL_RWops* o) -> int {
        SDL_FreeRW(o);
        return 0;
    };
    // The 1 hands ops over: SDL_image calls the close callback above, which frees it, so it must
    // not be freed again here.
    if (IMG_SavePNG_RW(surface, ops, 1) != 0) {
        Log::Error(fmt::format("PNG encoding failed: {}", SDL_GetError()));
        // Drops partly written bytes, so an empty result means failure to the caller.
        out.clear();
    }
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace engine
