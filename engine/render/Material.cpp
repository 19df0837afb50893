/*
 * Turns JSON text into a material and keeps a material's texture, sprite and float values
 * consistent. FromJson parses the text, then fills a new material, using the same setters that
 * callers have for the texture and the floats. A malformed colour or "floats" block ends the load
 * with nullptr, while an unresolved texture or a single property that is not a number costs a
 * warning and that entry.
 */
#include "engine/render/Material.hpp"

#include "engine/log/Log.hpp"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// out is written only after every element has passed, so a failed read leaves it as it was. A
// missing fourth element keeps the 1 from parts: [1, 0.8, 0.2] gives alpha 1. Finite values are
// not clamped to [0, 1].
bool ReadColor(const boost::json::value& value, Color& out) {
    if (!value.is_array() || value.get_array().size() < 3 || value.get_array().size() > 4) {
        return false;
    }
    float parts[4] = {1, 1, 1, 1};
    const auto& array = value.get_array();
    for (size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_number()) {
            return false;
        }
        parts[i] = static_cast<float>(array[i].to_number<double>());
        if (!std::isfinite(parts[i])) {
            return false;
        }
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::FromJson(
    std::string_view text, std::string name,
    const std::function<std::shared_ptr<Sprite>(std::string_view)>& sprites) {
    boost::json::error_code ec;
    // With ec passed, malformed text is reported through it instead of an exception.
    const boost::json::value root = boost::json::parse(boost::json::string_view(text.data(), text.size()), ec);
    if (ec || !root.is_object()) {
        Log::Error(fmt::format("Material {} is not a JSON object{}", name, ec ? ": " + ec.message() : ""));
        return nullptr;
    }
    auto material = std::make_shared<Material>(name);
    const auto& object = root.get_object();
    if (const auto* color = object.if_contains("color")) {
        if (!ReadColor(*color, material->color_)) {
            Log::Error(fmt::format("Material {}: \"color\" must be 3 or 4 numbers", name));
            return nullptr;
        }
    }
    if (const auto* texture = object.if_contains("texture"); texture && !texture->is_null()) {
        const auto* sprite_name = texture->if_string();
        // A value that is not a string, or an empty lookup function, gives no sprite and ends in
        // the warning below.
        auto sprite = sprite_name && sprites ? sprites(std::string_view(sprite_name->data(), sprite_name->size()))
                                             : nullptr;
        if (sprite && sprite->texture) {
            material->SetMainTexture(sprite->texture);
        } else {
            Log::Warning(fmt::format("Material {}: no texture {}, drawn with the picture's own", name,
                                     boost::json::serialize(*texture)));
        }
    }
    if (const auto* floats = object.if_contains("floats")) {
        if (!floats->is_object()) {
            Log::Error(fmt::format("Material {}: \"floats\" must be an object of numbers", name));
            return nullptr;
        }
        for (const auto& property : floats->get_object()) {
            const std::string_view key(property.key().data(), property.key().size());
            if (!property.value().is_number()) {
                Log::Warning(fmt::format("Material {}: property {} is not a number, skipped", name, key));
                continue;
            }
            material->SetFloat(key, static_cast<float>(property.value().to_number<double>()));
        }
    }
    return material;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    // The sprite has to be made first, since the next line moves the texture away.
    mainSprite_ = texture ? Sprite::FromTexture(texture) : nullptr;
    mainTexture_ = std::move(texture);
}

float Material::GetFloat(std::string_view property) const {
    // std::less<> on the map lets find take the view without building a string.
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), std::isfinite(value) ? value : 0.0f);
}

float Material::grayscaleAmount() const {
    // A property that was not set reads as 0, and a stored 1.5 as 1.
    return std::clamp(GetFloat(GRAYSCALE_AMOUNT), 0.0f, 1.0f);
}

}  // namespace engine
