/*
 * Reads a sheet description from JSON and checks its slices; unreadable text and a bad slice both
 * end as an empty optional with one logged error.
 */
#include "engine/assets/SpriteSheetDescription.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"

#include <fmt/format.h>

namespace engine {

std::optional<SpriteSheetDescription> SpriteSheetDescription::Parse(std::string_view text,
                                                                    std::string_view file) {
    try {
        auto description = json::Read<SpriteSheetDescription>(text);
        for (const auto& slice : description.sprites) {
            // One bad slice rejects the whole description, while an empty list passes. A rect of
            // [0, 0, 32, 0] fails on its height.
            if (slice.name.empty() || slice.rect[2] <= 0 || slice.rect[3] <= 0) {
                Log::Error(fmt::format("Sprite description {}: a sprite without a name or with an empty rect",
                                       file));
                return std::nullopt;
            }
        }
        return description;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Sprite description {} does not read: {}", file, e.what()));
        return std::nullopt;
    }
}

}  // namespace engine
