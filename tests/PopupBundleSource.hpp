#pragma once
// The popup bundle as its source folder holds it, for tests and benchmarks that build windows on their real
// templates without packing a bundle: every template of assets/popup/templates, and every sprite its
// sheets name (assets/popup/sprites/*.json), as a blank picture, since templates name them in sprite fields.
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/templates/TemplateLibrary.hpp"

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace popupsource {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void AddPopupBundle(engine::TemplateLibrary& library) {
    const auto root = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup";
    for (const auto& entry : std::filesystem::directory_iterator(root / "templates")) {
        library.AddTemplate(entry.path().stem().string(), ReadFile(entry.path()));
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "sprites")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const auto description = boost::json::parse(ReadFile(entry.path()));
        const auto* sprites = description.as_object().if_contains("sprites");
        for (const auto& sprite : sprites ? sprites->as_array() : boost::json::array{}) {
            const std::string name(sprite.at("name").as_string());
            library.AddSprite(name, engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8, name)));
        }
    }
}

}  // namespace popupsource
