#pragma once
// An RGBA8 image in memory. Backends that need a GPU copy make it lazily and keep it in gpuCache().
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One pixel as stored: straight (not premultiplied) alpha.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class Texture {
public:
    // A backend's copy of the pixels, tagged with the backend that made it and the pixels' version.
    struct GpuCache {
        const void* owner = nullptr;
        uint64_t version = 0;
        std::shared_ptr<void> handle;
    };

    Texture() = default;
    // A copy has the same pixels, so it keeps the version; a moved-from texture is empty and gets a new one.
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    Texture(Texture&& other) noexcept
        : width_(std::exchange(other.width_, 0)),
          height_(std::exchange(other.height_, 0)),
          pixels_(std::move(other.pixels_)),
          name_(std::move(other.name_)),
          version_(std::exchange(other.version_, NextVersion())),
          gpu_(std::move(other.gpu_)) {
        other.pixels_.clear();
    }
    Texture& operator=(Texture&& other) noexcept {
        if (this != &other) {
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
            pixels_ = std::move(other.pixels_);
            other.pixels_.clear();
            name_ = std::move(other.name_);
            version_ = std::exchange(other.version_, NextVersion());
            gpu_ = std::move(other.gpu_);
            other.gpu_ = {};
        }
        return *this;
    }
    // Transparent pixels.
    Texture(int width, int height, std::string name = {})
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(size_t(width_) * size_t(height_) * 4, 0),
          name_(std::move(name)) {}
    // pixels: width*height*4 bytes, rows from the top; a wrong size gives an empty texture.
    Texture(int width, int height, std::vector<uint8_t> pixels, std::string name = {})
        : name_(std::move(name)) {
        if (width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height) * 4) {
            width_ = width;
            height_ = height;
            pixels_ = std::move(pixels);
        }
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // RGBA8, rows from the top of the image, 4*width bytes per row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Writable pixels; call MarkChanged() after writing so GPU copies refresh.
    uint8_t* data() { return pixels_.data(); }
    void MarkChanged() { version_ = NextVersion(); }
    // Unique across all textures of the process: a texture made at the address of a destroyed one never
    // takes its version, so (address, version) names one content.
    uint64_t version() const { return version_; }

    // (x, y) from the top-left; outside the image reads as transparent and writes are dropped.
    Color32 GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return {};
        }
        const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void SetPixel(int x, int y, Color32 c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        version_ = NextVersion();
    }
    void Fill(Color32 c) {
        const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        uint32_t word = 0;
        std::memcpy(&word, bytes, 4);
        uint8_t* p = pixels_.data();
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            std::memcpy(p + i, &word, 4);
        }
        version_ = NextVersion();
    }

    // Owned by the backend that draws this texture (the window's GPU copy, the offscreen premultiplied copy).
    GpuCache& gpuCache() const { return gpu_; }

private:
    static uint64_t NextVersion() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t version_ = NextVersion();
    mutable GpuCache gpu_;
};

}  // namespace engine
