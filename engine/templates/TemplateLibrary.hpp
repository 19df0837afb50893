/*
 * Keeps five maps from name to content, one for each kind of asset, which the Add methods fill and
 * the overrides of TemplateSource search. Template texts are stored unparsed, so a broken one is
 * not noticed until LoadTemplate parses it; the other assets are handed out as they were added.
 */
#pragma once
// Templates and sprites held in memory under names: built-in templates, tests and tools. A bundle is the
// other TemplateSource.
#include "engine/templates/Template.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class TemplateLibrary final : public TemplateSource, public std::enable_shared_from_this<TemplateLibrary> {
public:
    explicit TemplateLibrary(std::string name = "library") : name_(std::move(name)) {}

    // Adding under a name already in use replaces the text; templates loaded earlier keep the JSON
    // they were read from.
    void AddTemplate(std::string name, std::string jsonText) {
        texts_[std::move(name)] = std::move(jsonText);
    }
    void AddSprite(std::string name, std::shared_ptr<Sprite> sprite) {
        sprites_[std::move(name)] = std::move(sprite);
    }
    void AddText(std::string name, std::string text) { textAssets_[std::move(name)] = std::move(text); }
    void AddSound(std::string name, std::shared_ptr<AudioClip> clip) { sounds_[std::move(name)] = std::move(clip); }
    void AddMaterial(std::string name, std::shared_ptr<Material> material) {
        materials_[std::move(name)] = std::move(material);
    }

    // The application's built-in templates (what a build carries outside bundles).
    static const std::shared_ptr<TemplateLibrary>& Builtin();

    const std::string& SourceName() const override { return name_; }
    // True means that a text is there, not that it parses, so a reference that passed the check
    // can still fail to load later.
    bool HasTemplate(std::string_view name) const override { return texts_.find(name) != texts_.end(); }
    // Parsed on every call: a library is for set-up and tests, not for hot paths.
    std::shared_ptr<Template> LoadTemplate(std::string_view name) override;
    std::shared_ptr<Sprite> LoadSprite(std::string_view name) override;
    // nullopt marks a missing name, which could not otherwise be told from a stored empty text.
    std::optional<std::string> LoadText(std::string_view name) override {
        const auto found = textAssets_.find(name);
        return found == textAssets_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::shared_ptr<AudioClip> LoadSound(std::string_view name) override {
        const auto it = sounds_.find(name);
        return it == sounds_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Material> LoadMaterial(std::string_view name) override {
        const auto it = materials_.find(name);
        return it == materials_.end() ? nullptr : it->second;
    }

private:
    std::string name_;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::string, std::less<>> textAssets_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
