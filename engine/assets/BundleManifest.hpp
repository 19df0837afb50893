#pragma once
// manifest.json at the top of every bundle: its name, version and the assets it holds.
//
//     {"name": "ui", "version": 3, "assets": [
//         {"name": "ConnectionLost", "kind": "template", "path": "templates/ConnectionLost.json"},
//         {"name": "icons", "kind": "spritesheet", "path": "sprites/icons.png"}]}
//
// Kinds: "sprite" (a PNG), "spritesheet" and "atlas" (a PNG with a JSON description of its sprites beside
// it, same path with ".json"), "template" (JSON), "sound" (WAV or OGG), "text" (any other file).
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetKind { SPRITE = 0, SPRITE_SHEET = 1, ATLAS = 2, TEMPLATE = 3, SOUND = 4, TEXT = 5, MATERIAL = 6 };

struct BundleAssetEntry {
    std::string name;
    std::string kind;
    std::string path;
};
BOOST_DESCRIBE_STRUCT(BundleAssetEntry, (), (name, kind, path))

struct BundleManifest {
    std::string name;
    uint32_t version = 0;
    std::vector<BundleAssetEntry> assets;

    static constexpr std::string_view kFileName = "manifest.json";
    static std::optional<AssetKind> KindFromText(std::string_view text);
    static std::string_view KindText(AssetKind kind);
};
BOOST_DESCRIBE_STRUCT(BundleManifest, (), (name, version, assets))

}  // namespace engine
