#pragma once
// Image files to textures and back (SDL2_image; no video subsystem needed, safe off the main thread).
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageCodec {
public:
    // PNG (or JPEG) bytes to an RGBA8 texture; nullptr and an error log line when they do not decode.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, const std::string& name = {});
    static std::shared_ptr<Texture> DecodeFile(const std::string& path);
    // Writes a PNG file; false (and a log line) on failure.
    static bool WritePng(const Texture& texture, const std::string& path);
    // PNG bytes in memory; empty on failure.
    static std::vector<uint8_t> EncodePng(const Texture& texture);
};

}  // namespace engine
