/*
 * Makes grey copies of RGBA textures and keeps them in a list in order of creation. Get sweeps out
 * entries whose source is gone, then returns the matching copy, remade if the source's version
 * changed, or adds a new one. Entries own the copy but hold the source weakly, so the cache does
 * not keep it alive.
 */
#include "engine/render/GrayscaleCache.hpp"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
    std::weak_ptr<Texture> source;
    const Texture* key = nullptr;
    uint64_t version = 0;
    std::shared_ptr<Texture> grey;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::shared_ptr<Texture> MakeGrey(const Texture& source) {
    std::vector<uint8_t> pixels = source.pixels();
    // Alpha, the fourth byte, is kept. The weights sum to 256, so white stays white: 255 * 256 >>
    // 8 = 255.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Rec. 601 luma in fixed point
        const auto y = uint8_t((pixels[i] * 77u + pixels[i + 1] * 150u + pixels[i + 2] * 29u) >> 8);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = y;
    }
    return std::make_shared<Texture>(source.width(), source.height(), std::move(pixels),
                                     source.name() + "#grey");
}

}  // namespace

std::shared_ptr<Texture> GrayscaleCache::Get(const std::shared_ptr<Texture>& source) {
    if (!source || source->empty()) {
        return nullptr;
    }
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return e.source.expired(); });
    for (auto& e : entries) {
        // Neither side ordering before the other means a shared control block; an equal address
        // alone is not enough.
        if (e.key == source.get() && !e.source.owner_before(source) && !source.owner_before(e.source)) {
            if (e.version != source->version()) {
                e.grey = MakeGrey(*source);
                e.version = source->version();
            }
            return e.grey;
        }
    }
    // The front is the oldest copy made; a hit does not move an entry back.
    if (entries.size() >= MAX_ENTRIES) {
        entries.erase(entries.begin());
    }
    entries.push_back({source, source.get(), source->version(), MakeGrey(*source)});
    return entries.back().grey;
}

size_t GrayscaleCache::size() {
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return e.source.expired(); });
    return entries.size();
}

void GrayscaleCache::Clear() {
    Entries().clear();
}

// Uses the weights of MakeGrey up to rounding, so colours and textures grey alike.
Color GrayscaleCache::Desaturate(Color c) {
    const float y = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return {y, y, y, c.a};
}

}  // namespace engine
