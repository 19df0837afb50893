#pragma once
// Writes a bundle (a zip with manifest.json) in memory: for tests, benchmarks and tools. The build packs the
// repository's bundles with assets/PackBundle.cmake into the same layout.
#include "engine/assets/BundleManifest.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleWriter {
public:
    AssetBundleWriter(std::string name, uint32_t version);

    // An entry of the archive that the manifest does not list.
    AssetBundleWriter& AddFile(std::string path, std::vector<uint8_t> bytes);
    AssetBundleWriter& AddAsset(std::string name, AssetKind kind, std::string path,
                                std::vector<uint8_t> bytes);

    // Under the conventional folders: templates/<name>.json, sprites/<name>.png (+ .json), atlases/, sounds/,
    // texts/.
    AssetBundleWriter& AddTemplate(std::string name, std::string_view json);
    AssetBundleWriter& AddSprite(std::string name, std::vector<uint8_t> png,
                                 std::string_view descriptionJson = {});
    AssetBundleWriter& AddSpriteSheet(std::string name, std::vector<uint8_t> png,
                                      std::string_view descriptionJson);
    AssetBundleWriter& AddAtlas(std::string name, std::vector<uint8_t> png, std::string_view descriptionJson);
    AssetBundleWriter& AddSound(std::string name, std::vector<uint8_t> bytes,
                                std::string_view extension = "wav");
    AssetBundleWriter& AddText(std::string name, std::string_view text);

    // The zip's bytes; empty (and a log line) on failure.
    std::vector<uint8_t> Build() const;
    bool WriteFile(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    BundleManifest manifest_;
    std::vector<Entry> entries_;
};

}  // namespace engine
