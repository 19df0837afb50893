/*
 * Translates asset kinds to and from their manifest words through one shared table.
 */
#include "engine/assets/BundleManifest.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
// The size is part of the type: a new row needs a larger count, and a larger count without a row
// leaves an empty name mapped to SPRITE.
constexpr std::array<std::pair<AssetKind, std::string_view>, 7> kKinds{{
    {AssetKind::SPRITE, "sprite"},
    {AssetKind::SPRITE_SHEET, "spritesheet"},
    {AssetKind::ATLAS, "atlas"},
    {AssetKind::TEMPLATE, "template"},
    {AssetKind::SOUND, "sound"},
    {AssetKind::TEXT, "text"},
    {AssetKind::MATERIAL, "material"},
}};
}  // namespace

// Matching is exact, so "Sprite" gives none.
std::optional<AssetKind> BundleManifest::KindFromText(std::string_view text) {
    for (const auto& [kind, name] : kKinds) {
        if (name == text) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view BundleManifest::KindText(AssetKind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind) {
            return name;
        }
    }
    return "text";
}

}  // namespace engine
