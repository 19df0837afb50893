/*
 * Collects named assets and their bytes in memory, then packs them with a manifest into a zip
 * archive that AssetBundle can open. The Add methods choose an entry path, and AddAsset records it
 * in manifest_ while AddFile stores the bytes in entries_. Nothing is compressed or checked until
 * Build, which WriteFile calls before saving the result.
 */
#include "engine/assets/AssetBundleWriter.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <fmt/format.h>
#include <zip.h>

namespace engine {

AssetBundleWriter::AssetBundleWriter(std::string name, uint32_t version) {
    manifest_.name = std::move(name);
    manifest_.version = version;
}

// Stores an entry without listing it in the manifest, which is how descriptions travel. Of two
// entries with one path, the later wins in Build.
AssetBundleWriter& AssetBundleWriter::AddFile(std::string path, std::vector<uint8_t> bytes) {
    entries_.push_back({std::move(path), std::move(bytes)});
    return *this;
}

AssetBundleWriter& AssetBundleWriter::AddAsset(std::string name, AssetKind kind, std::string path,
                                               std::vector<uint8_t> bytes) {
    // path is copied into the manifest here because the next line moves it away.
    manifest_.assets.push_back({std::move(name), std::string(BundleManifest::KindText(kind)), path});
    return AddFile(std::move(path), std::move(bytes));
}

AssetBundleWriter& AssetBundleWriter::AddTemplate(std::string name, std::string_view json) {
    // The path is built in its own statement, before name is moved: "menu" gives
    // "templates/menu.json".
    std::string path = "templates/" + name + ".json";
    return AddAsset(std::move(name), AssetKind::TEMPLATE, std::move(path), Bytes(json));
}

AssetBundleWriter& AssetBundleWriter::AddSprite(std::string name, std::vector<uint8_t> png,
                                                std::string_view descriptionJson) {
    if (!descriptionJson.empty()) {
        // The description must share the picture's path up to the extension, since the reader
        // derives "sprites/hero.json" from "sprites/hero.png".
        AddFile("sprites/" + name + ".json", Bytes(descriptionJson));
    }
    std::string path = "sprites/" + name + ".png";
    return AddAsset(std::move(name), AssetKind::SPRITE, std::move(path), std::move(png));
}

AssetBundleWriter& AssetBundleWriter::AddSpriteSheet(std::string name, std::vector<uint8_t> png,
                                                     std::string_view descriptionJson) {
    // Written even when empty, unlike for a plain sprite; the reader skips a sheet whose
    // description it cannot read.
    AddFile("sprites/" + name + ".json", Bytes(descriptionJson));
    std::string path = "sprites/" + name + ".png";
    return AddAsset(std::move(name), AssetKind::SPRITE_SHEET, std::move(path), std::move(png));
}

AssetBundleWriter& AssetBundleWriter::AddAtlas(std::string name, std::vector<uint8_t> png,
                                               std::string_view descriptionJson) {
    // Atlases have their own folder, so their entries do not overwrite those of a sprite or sheet
    // of the same name.
    AddFile("atlases/" + name + ".json", Bytes(descriptionJson));
    std::string path = "atlases/" + name + ".png";
    return AddAsset(std::move(name), AssetKind::ATLAS, std::move(path), std::move(png));
}

AssetBundleWriter& AssetBundleWriter::AddSound(std::string name, std::vector<uint8_t> bytes,
                                               std::string_view extension) {
    // The extension is given without a dot, "ogg" making "sounds/step.ogg", and the reader takes
    // the clip's format from it.
    std::string path = fmt::format("sounds/{}.{}", name, extension);
    return AddAsset(std::move(name), AssetKind::SOUND, std::move(path), std::move(bytes));
}

AssetBundleWriter& AssetBundleWriter::AddText(std::string name, std::string_view text) {
    std::string path = "texts/" + name;
    return AddAsset(std::move(name), AssetKind::TEXT, std::move(path), Bytes(text));
}

// Returns the finished archive, or an empty vector on failure. The object is unchanged, so more
// can be added and Build called again.
std::vector<uint8_t> AssetBundleWriter::Build() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr) {
        Log::Error(
            fmt::format("Bundle {} cannot be written: {}", manifest_.name, zip_error_strerror(&error)));
        if (memory) {
            zip_source_free(memory);
        }
        zip_error_fini(&error);
        return {};
    }
    zip_error_fini(&error);
    // The archive owns the source once opened, and zip_close drops that reference; this extra one
    // keeps the memory alive and is released on both exits below.
    zip_source_keep(memory);  // read the finished archive back out of it after zip_close

    const std::string manifest = json::Write(manifest_);
    bool ok = true;
    auto add = [&](const std::string& path, const void* data, size_t size) {
        // The data is not copied and is read only in zip_close, so manifest and entries_ must stay
        // untouched until then.
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        if (source == nullptr ||
            zip_file_add(archive, path.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source) {
                // zip_file_add takes the source over only on success.
                zip_source_free(source);
            }
            ok = false;
        }
    };
    add(std::string(BundleManifest::kFileName), manifest.data(), manifest.size());
    for (const auto& entry : entries_) {
        add(entry.path, entry.bytes.data(), entry.bytes.size());
    }
    // After a failed add zip_close is not attempted, and a failed zip_close leaves the archive
    // open, so in both cases it can still give its error and be discarded.
    if (!ok || zip_close(archive) != 0) {
        Log::Error(fmt::format("Bundle {} cannot be written: {}", manifest_.name, zip_strerror(archive)));
        zip_discard(archive);
        zip_source_free(memory);
        return {};
    }
    std::vector<uint8_t> bytes;
    zip_stat_t stat;
    if (zip_source_open(memory) == 0) {
        if (zip_source_stat(memory, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            bytes.resize(size_t(stat.size));
            if (zip_source_read(memory, bytes.data(), bytes.size()) != zip_int64_t(bytes.size())) {
                // A partial read is dropped whole, so callers need only test for empty.
                bytes.clear();
            }
        }
        zip_source_close(memory);
    }
    zip_source_free(memory);
    return bytes;
}

bool AssetBundleWriter::WriteFile(const std::filesystem::path& path) const {
    const auto bytes = Build();
    // When Build fails nothing is written, and a file already at that path is left alone.
    return !bytes.empty() &&
           PersistentData::WriteAtomic(
               path.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
