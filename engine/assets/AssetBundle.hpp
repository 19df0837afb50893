#pragma once
// An opened bundle: a zip archive with manifest.json and the assets it lists. Every operation may run on any
// thread (loads are serialised), so pictures can be decoded off the main thread. Loaded sprites, textures and
// templates are shared while anything holds them, so two requests of one sprite get the same object.
#include "engine/assets/BundleManifest.hpp"
#include "engine/assets/SoundClip.hpp"
#include "engine/assets/SpriteAtlas.hpp"
#include "engine/assets/SpriteSheetDescription.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/templates/TemplateSource.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

class AssetBundle final : public TemplateSource, public std::enable_shared_from_this<AssetBundle> {
public:
    // The largest entry read out of a bundle; a bigger one is refused (a zip bomb is not unpacked).
    static constexpr uint64_t kMaxEntryBytes = 128ull * 1024 * 1024;

    // nullptr and one error line (naming origin) when the bytes are not a bundle.
    static std::shared_ptr<AssetBundle> Open(std::vector<uint8_t> bytes, std::string origin);
    // origin: the name used in log lines (the path when empty).
    static std::shared_ptr<AssetBundle> OpenFile(const std::filesystem::path& path, std::string origin = {});
    ~AssetBundle() override;

    const std::string& name() const { return manifest_.name; }
    uint32_t version() const { return manifest_.version; }
    const BundleManifest& manifest() const { return manifest_; }
    std::optional<AssetKind> KindOf(std::string_view assetName) const;
    bool Contains(std::string_view assetName) const { return KindOf(assetName).has_value(); }

    // A sprite asset by name; else a sprite of a sheet or atlas by its own name; else a sheet's first sprite.
    std::shared_ptr<Sprite> LoadSprite(std::string_view assetName) override;
    // An asset with its sub-assets: all sprites of a sheet or atlas, or a sprite alone; empty when absent.
    std::vector<std::shared_ptr<Sprite>> LoadSprites(std::string_view assetName);
    std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view assetName);
    std::shared_ptr<SoundClip> LoadSoundClip(std::string_view assetName);
    // The clip decoded for playing (templates' sound fields); nullptr when there is none or it does not read.
    std::shared_ptr<AudioClip> LoadSound(std::string_view assetName) override;
    std::optional<std::string> LoadText(std::string_view assetName) override;
    // Read once and shared while anything holds it; its texture names a sprite of this bundle.
    std::shared_ptr<Material> LoadMaterial(std::string_view assetName) override;

    const std::string& SourceName() const override { return manifest_.name; }
    bool HasTemplate(std::string_view assetName) const override;
    // nullptr and one error line naming the template when it is missing or does not load.
    std::shared_ptr<Template> LoadTemplate(std::string_view assetName) override;

    // Any entry of the archive by its path; none when absent or too big.
    std::optional<std::vector<uint8_t>> ReadEntry(std::string_view path) const;

private:
    struct Asset {
        std::string name;
        AssetKind kind;
        std::string path;
        std::optional<SpriteSheetDescription> description;
    };
    struct SliceRef {
        const Asset* asset;
        size_t index;
    };

    AssetBundle() = default;
    bool ReadManifest();
    const Asset* Find(std::string_view assetName) const;
    std::shared_ptr<Texture> LoadTexture(const Asset& asset);
    std::shared_ptr<Sprite> SliceSprite(const Asset& asset, size_t index);

    mutable std::recursive_mutex mutex_;
    std::string origin_;
    std::vector<uint8_t> bytes_;
    zip* archive_ = nullptr;
    BundleManifest manifest_;
    std::map<std::string, Asset, std::less<>> assets_;
    std::map<std::string, SliceRef, std::less<>> slices_;  // sprite name inside a sheet or atlas
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::weak_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::weak_ptr<Template>, std::less<>> templates_;
};

}  // namespace engine
