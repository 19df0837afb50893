#pragma once
// Where a template's "template:Name", sprite, sound and material names resolve: its bundle, or an in-memory library.
#include "engine/render/Sprite.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
class Material;
class Template;

class TemplateSource {
public:
    virtual ~TemplateSource() = default;

    // The bundle's name, for log lines.
    virtual const std::string& SourceName() const = 0;
    virtual bool HasTemplate(std::string_view name) const = 0;
    // nullptr (and one error line) when it is missing or does not load.
    virtual std::shared_ptr<Template> LoadTemplate(std::string_view name) = 0;
    // nullptr (no log line) when there is no sprite of that name.
    virtual std::shared_ptr<Sprite> LoadSprite(std::string_view name) = 0;
    // A text asset (data files such as skeletons); none when there is no text of that name.
    virtual std::optional<std::string> LoadText(std::string_view) { return std::nullopt; }
    // A sound clip by name; nullptr (no log line) when there is none.
    virtual std::shared_ptr<AudioClip> LoadSound(std::string_view) { return nullptr; }
    // A material by name, shared by every caller; nullptr when there is none (a bad one is logged).
    virtual std::shared_ptr<Material> LoadMaterial(std::string_view) { return nullptr; }
};

}  // namespace engine
