#pragma once
// Image files to textures and back (SDL2_image; no video subsystem needed, safe off the main thread).
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageCodec {
public:
    // The most pixels one decoded image may have (4096 x 4096: 64 MB as RGBA); a bigger one is refused from
    // its header, before anything is allocated for it.
    static constexpr uint64_t kMaxPixels = 4096ull * 4096ull;
    static constexpr int kMaxSide = 16384;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG, JPEG, GIF, BMP or WebP header announces; none for other or damaged headers.
    static std::optional<Size> ReadSize(std::span<const uint8_t> bytes);

    // PNG, JPEG, GIF, BMP or WebP bytes to an RGBA8 texture; nullptr and an error log line naming `name`
    // when they do not decode or the image is above the pixel budget.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, const std::string& name = {});
    static std::shared_ptr<Texture> DecodeFile(const std::string& path);
    // Writes a PNG file; false (and a log line) on failure.
    static bool WritePng(const Texture& texture, const std::string& path);
    // PNG bytes in memory; empty on failure.
    static std::vector<uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
