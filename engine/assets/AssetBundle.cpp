/*
 * Opens a zip archive held in memory and turns its entries into sprites, sounds, materials,
 * templates and text on request. Open passes the archive to ReadManifest, which fills two name
 * indexes, assets_ and slices_; the loaders only read them afterwards. A loader looks a name up,
 * fetches the bytes through ReadEntry, then decodes or parses them. Textures, sprites, materials
 * and templates are cached by weak pointer, so the bundle alone keeps none of them alive. One
 * recursive mutex guards the archive and the caches, since loaders call each other while holding
 * it.
 */
#include "engine/assets/AssetBundle.hpp"

#include "engine/render/Material.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/templates/Template.hpp"

#include <fmt/format.h>
#include <zip.h>

#include <cctype>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Swaps a trailing .png for .json: "sprites/hero.png" gives "sprites/hero.json". The match is
// case-sensitive, and any other path just gains the suffix, so "hero.PNG" gives "hero.PNG.json".
std::string DescriptionPath(std::string_view pngPath) {
    std::string path(pngPath);
    if (path.size() > 4 && path.ends_with(".png")) {
        path.resize(path.size() - 4);
    }
    return path + ".json";
}

// A dot counts only after the last slash: "sounds/step.OGG" gives "ogg", while "v1.2/step" gives
// an empty string because its dot belongs to a folder.
std::string Extension(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string ext(path.substr(dot + 1));
    for (char& c : ext) {
        // std::tolower is undefined for negative values other than EOF, and char may be signed,
        // hence the cast.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext;
}

}  // namespace

// This body runs before the members are destroyed, so the archive is closed while bytes_, which it
// reads from, still exists.
AssetBundle::~AssetBundle() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::vector<uint8_t> bytes, std::string origin) {
    // The private constructor rules out std::make_shared. Ownership by shared_ptr is also what
    // shared_from_this in LoadTemplate depends on.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->origin_ = std::move(origin);
    bundle->bytes_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // With 0 as the free flag libzip neither copies nor frees the buffer, so it has to be bytes_
    // itself, which must stay unchanged while the archive is open.
    zip_source_t* source = zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &error);
    if (source != nullptr) {
        bundle->archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (bundle->archive_ == nullptr) {
            // The archive takes over the source only when opening succeeds; after a failure it
            // must be freed here.
            zip_source_free(source);
        }
    }
    if (bundle->archive_ == nullptr) {
        // Covers both a source that could not be made and an archive that did not open. The
        // message is formatted before zip_error_fini, which may release its text.
        Log::Error(
            fmt::format("Bundle {} is not a zip archive: {}", bundle->origin_, zip_error_strerror(&error)));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    if (!bundle->ReadManifest()) {
        return nullptr;
    }
    return bundle;
}

// Reads the whole file into memory before opening it, so the bundle does not need the file once
// this returns.
std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const std::filesystem::path& path, std::string origin) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Bundle file {} cannot be read", path.string()));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error(fmt::format("Bundle file {} cannot be read", path.string()));
        return nullptr;
    }
    return Open(std::move(bytes), origin.empty() ? path.string() : std::move(origin));
}

// Runs once, from Open, before a caller can see the bundle. False means the manifest is missing or
// does not read; trouble with a single asset is logged and the others still load.
bool AssetBundle::ReadManifest() {
    const auto text = ReadEntry(BundleManifest::kFileName);
    if (!text) {
        Log::Error(fmt::format("Bundle {} has no {}", origin_, BundleManifest::kFileName));
        return false;
    }
    try {
        manifest_ = json::Read<BundleManifest>(
            std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    } catch (const std::exception& e) {
        Log::Error(
            fmt::format("Bundle {}: {} does not read: {}", origin_, BundleManifest::kFileName, e.what()));
        return false;
    }
    for (const auto& entry : manifest_.assets) {
        const auto kind = BundleManifest::KindFromText(entry.kind);
        if (!kind || entry.name.empty()) {
            // One bad line of a manifest costs that asset, not the bundle.
            Log::Warning(fmt::format("Bundle {}: asset \"{}\" of unknown kind \"{}\" is skipped", origin_,
                                     entry.name, entry.kind));
            continue;
        }
        Asset asset{entry.name, *kind, entry.path, std::nullopt};
        if (*kind == AssetKind::SPRITE || *kind == AssetKind::SPRITE_SHEET || *kind == AssetKind::ATLAS) {
            const std::string descriptionPath = DescriptionPath(entry.path);
            if (const auto description = ReadEntry(descriptionPath)) {
                asset.description = SpriteSheetDescription::Parse(
                    std::string_view(reinterpret_cast<const char*>(description->data()), description->size()),
                    origin_ + ":" + descriptionPath);
            }
            // A plain sprite can do without a description and then shows the whole picture. A
            // sheet or atlas must have one: LoadSprite and LoadSprites dereference it unchecked.
            if (*kind != AssetKind::SPRITE && !asset.description) {
                Log::Warning(fmt::format("Bundle {}: {} \"{}\" has no readable {}; it is skipped", origin_,
                                         entry.kind, entry.name, descriptionPath));
                continue;
            }
        }
        const auto [it, added] = assets_.try_emplace(entry.name, std::move(asset));
        if (!added) {
            Log::Warning(fmt::format("Bundle {}: asset \"{}\" is listed twice; the first is kept", origin_,
                                     entry.name));
            continue;
        }
        if (it->second.kind != AssetKind::SPRITE && it->second.description) {
            const auto& sprites = it->second.description->sprites;
            for (size_t i = 0; i < sprites.size(); ++i) {
                // The stored pointer stays valid because std::map does not move its nodes and
                // nothing is erased from assets_. If two sheets both hold a sprite "idle", the
                // name leads to the sheet listed first.
                slices_.try_emplace(sprites[i].name, SliceRef{&it->second, i});
            }
        }
    }
    return true;
}

// An absent entry gives none without a log line, which lets ReadManifest probe for optional
// descriptions; callers that need the entry log its absence themselves. Oversized, unopenable and
// damaged entries are logged here.
std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(std::string_view path) const {
    std::lock_guard lock(mutex_);
    const std::string name(path);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, name.c_str(), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    // Checked before the vector is sized, so an entry declaring too large a size costs no memory.
    if (stat.size > kMaxEntryBytes) {
        Log::Error(fmt::format("Bundle {}: entry {} is too big ({} bytes)", origin_, name, stat.size));
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
    if (file == nullptr) {
        Log::Error(
            fmt::format("Bundle {}: entry {} cannot be opened: {}", origin_, name, zip_strerror(archive_)));
        return std::nullopt;
    }
    std::vector<uint8_t> data(size_t(stat.size));
    // An empty entry is a valid result: the read is skipped, 0 matches stat.size, and an empty
    // vector is returned rather than none.
    const zip_int64_t read = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    if (read < 0 || uint64_t(read) != stat.size) {
        Log::Error(fmt::format("Bundle {}: entry {} is damaged", origin_, name));
        return std::nullopt;
    }
    return data;
}

// Searches the manifest's assets only; sprites inside a sheet are found through slices_. It takes
// no lock, so callers must hold mutex_.
const AssetBundle::Asset* AssetBundle::Find(std::string_view assetName) const {
    const auto it = assets_.find(assetName);
    return it == assets_.end() ? nullptr : &it->second;
}

// A sprite that exists only inside a sheet has no kind, so Contains is false for it although
// LoadSprite finds it.
std::optional<AssetKind> AssetBundle::KindOf(std::string_view assetName) const {
    std::lock_guard lock(mutex_);
    const Asset* asset = Find(assetName);
    return asset ? std::optional(asset->kind) : std::nullopt;
}

std::shared_ptr<Texture> AssetBundle::LoadTexture(const Asset& asset) {
    // The cache is keyed by path, so the slices of one sheet share a texture. A new path gets an
    // empty weak pointer here, which locks to null just like an expired one, and both lead to a
    // fresh decode.
    if (auto cached = textures_[asset.path].lock()) {
        return cached;
    }
    const auto bytes = ReadEntry(asset.path);
    if (!bytes) {
        Log::Error(fmt::format("Bundle {}: {} is missing", origin_, asset.path));
        return nullptr;
    }
    // Named as an asset address, so a refused picture can be traced to its bundle.
    auto texture = ImageCodec::Decode(*bytes, fmt::format("{}#{} ({})", origin_, asset.name, asset.path));
    // A null texture leaves the weak pointer empty, so a picture that failed is tried again on the
    // next request.
    textures_[asset.path] = texture;
    return texture;
}

// index: a sprite of the description, or npos for the whole texture.
std::shared_ptr<Sprite> AssetBundle::SliceSprite(const Asset& asset, size_t index) {
    // The index keeps slices of one picture apart: slice 2 of "sprites/hero.png" is cached as
    // "sprites/hero.png#2". For the whole texture npos is formatted as its numeric value, far
    // above a real index.
    const std::string key = fmt::format("{}#{}", asset.path, index);
    if (auto cached = sprites_[key].lock()) {
        return cached;
    }
    auto texture = LoadTexture(asset);
    if (!texture) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite;
    const auto* description = asset.description ? &*asset.description : nullptr;
    if (index == std::string::npos) {
        sprite = Sprite::FromTexture(texture, asset.name);
        if (description) {
            sprite->pivot = {description->pivot[0], description->pivot[1]};
            sprite->pixelsPerUnit = description->pixelsPerUnit;
            // Borders are ordered left, bottom, right, top, both here and in the slices below.
            sprite->borderLeft = description->border[0];
            sprite->borderBottom = description->border[1];
            sprite->borderRight = description->border[2];
            sprite->borderTop = description->border[3];
        }
    } else {
        // Callers guarantee a description and an index in range: it comes from slices_, from the
        // loop in LoadSprites, or is 0 for a sheet known to have sprites.
        const auto& slice = description->sprites[index];
        sprite = Sprite::Create(texture, Rect{slice.rect[0], slice.rect[1], slice.rect[2], slice.rect[3]},
                                {slice.pivot[0], slice.pivot[1]}, description->pixelsPerUnit, slice.name);
        sprite->borderLeft = slice.border[0];
        sprite->borderBottom = slice.border[1];
        sprite->borderRight = slice.border[2];
        sprite->borderTop = slice.border[3];
    }
    sprites_[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    if (const Asset* asset = Find(assetName)) {
        if (asset->kind == AssetKind::SPRITE) {
            return SliceSprite(*asset, std::string::npos);
        }
        if ((asset->kind == AssetKind::SPRITE_SHEET || asset->kind == AssetKind::ATLAS) &&
            !asset->description->sprites.empty()) {
            // A sheet asked for as one sprite: its first slice.
            if (const auto it = slices_.find(assetName); it != slices_.end()) {
                // A matching name beats position: a sheet "hero" with sprites "idle" and "hero"
                // yields its "hero", but with "idle" and "run" it yields "idle".
                return SliceSprite(*it->second.asset, it->second.index);
            }
            return SliceSprite(*asset, 0);
        }
    }
    // Assets of other kinds and empty sheets also arrive here, so a sound named "step" does not
    // hide a sheet's sprite "step".
    if (const auto it = slices_.find(assetName); it != slices_.end()) {
        return SliceSprite(*it->second.asset, it->second.index);
    }
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadSprites(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Sprite>> sprites;
    const Asset* asset = Find(assetName);
    if (asset == nullptr) {
        // The name may still be that of a sprite inside a sheet. LoadSprite locks mutex_ again,
        // which needs the recursive mutex.
        if (auto sprite = LoadSprite(assetName)) {
            sprites.push_back(std::move(sprite));
        }
        return sprites;
    }
    if (asset->kind == AssetKind::SPRITE) {
        if (auto sprite = SliceSprite(*asset, std::string::npos)) {
            sprites.push_back(std::move(sprite));
        }
    } else if (asset->kind == AssetKind::SPRITE_SHEET || asset->kind == AssetKind::ATLAS) {
        for (size_t i = 0; i < asset->description->sprites.size(); ++i) {
            // A slice that fails is left out, so positions in the result can differ from those in
            // the description.
            if (auto sprite = SliceSprite(*asset, i)) {
                sprites.push_back(std::move(sprite));
            }
        }
    }
    return sprites;
}

std::shared_ptr<SpriteAtlas> AssetBundle::LoadAtlas(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    const Asset* asset = Find(assetName);
    if (asset == nullptr || asset->kind != AssetKind::ATLAS) {
        return nullptr;
    }
    // Each call makes a new atlas object around the cached sprites. If the picture does not load,
    // the atlas comes back without sprites, not as null.
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = std::string(assetName);
    atlas->sprites = LoadSprites(assetName);
    return atlas;
}

std::shared_ptr<SoundClip> AssetBundle::LoadSoundClip(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    const Asset* asset = Find(assetName);
    if (asset == nullptr || asset->kind != AssetKind::SOUND) {
        return nullptr;
    }
    auto bytes = ReadEntry(asset->path);
    if (!bytes) {
        Log::Error(fmt::format("Bundle {}: {} is missing", origin_, asset->path));
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::string(assetName);
    // The format comes from the path alone, and the data stays encoded as it is in the archive.
    clip->format = Extension(asset->path);
    clip->data = std::move(*bytes);
    return clip;
}

std::shared_ptr<AudioClip> AssetBundle::LoadSound(std::string_view assetName) {
    const auto clip = LoadSoundClip(assetName);
    // LoadSoundClip has released mutex_ by now, so decoding does not hold up other loads.
    return clip ? AudioClip::FromSoundClip(*clip) : nullptr;
}

// No kind is checked: any listed asset can be read this way, its bytes copied unchanged.
std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    const Asset* asset = Find(assetName);
    if (asset == nullptr) {
        return std::nullopt;
    }
    auto bytes = ReadEntry(asset->path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<Material> AssetBundle::LoadMaterial(std::string_view assetName) {
    std::optional<std::string> text;
    {
        std::lock_guard lock(mutex_);
        const Asset* asset = Find(assetName);
        if (asset == nullptr || asset->kind != AssetKind::MATERIAL) {
            return nullptr;
        }
        if (auto cached = materials_[asset->path].lock()) {
            return cached;
        }
        auto bytes = ReadEntry(asset->path);
        if (!bytes) {
            Log::Error(fmt::format("Bundle {}: {} is missing", origin_, asset->path));
            return nullptr;
        }
        // Copied out of the locked block so that parsing can run without mutex_; a cached material
        // has already returned above.
        text.emplace(bytes->begin(), bytes->end());
    }
    // outside the lock: the texture is a sprite of this bundle
    auto material = Material::FromJson(*text, fmt::format("{}#{}", origin_, assetName),
                                       [this](std::string_view sprite) { return LoadSprite(sprite); });
    if (material) {
        std::lock_guard lock(mutex_);
        if (const Asset* asset = Find(assetName)) {
            materials_[asset->path] = material;
        }
    }
    return material;
}

bool AssetBundle::HasTemplate(std::string_view assetName) const {
    std::lock_guard lock(mutex_);
    const Asset* asset = Find(assetName);
    return asset != nullptr && asset->kind == AssetKind::TEMPLATE;
}

std::shared_ptr<Template> AssetBundle::LoadTemplate(std::string_view assetName) {
    std::lock_guard lock(mutex_);
    // Uses find rather than operator[] so that unknown names add nothing to the cache, which is
    // keyed by asset name, not path.
    const auto it = templates_.find(assetName);
    if (it != templates_.end()) {
        if (auto cached = it->second.lock()) {
            return cached;
        }
    }
    const Asset* asset = Find(assetName);
    if (asset == nullptr || asset->kind != AssetKind::TEMPLATE) {
        Log::Error(
            fmt::format("Template \"{}\" of bundle \"{}\" does not load: it is missing", assetName, name()));
        return nullptr;
    }
    const auto bytes = ReadEntry(asset->path);
    if (!bytes) {
        Log::Error(fmt::format("Template \"{}\" of bundle \"{}\" does not load: {} cannot be read", assetName,
                               name(), asset->path));
        return nullptr;
    }
    // Parsing runs with mutex_ held; because it is recursive, the parser can load from this bundle
    // on the same thread.
    auto t = Template::Parse(std::string(assetName),
                             std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                             shared_from_this());
    if (t) {
        templates_[std::string(assetName)] = t;
    }
    return t;
}

}  // namespace engine
