#pragma once
// How a picture is drawn over its own colours: a tint, a main texture in place of the picture's, and named
// float properties. The one the renderers read is "_GrayscaleAmount" (0 as it is, 1 fully grey). Graphics
// share a material; a component that changes one for itself copies it first.
//
// In a bundle: materials/<name>.json
//     {"color": [1, 0.8, 0.2, 1], "texture": "sprite name", "floats": {"_GrayscaleAmount": 0}}
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Math.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    static constexpr std::string_view GRAYSCALE_AMOUNT = "_GrayscaleAmount";

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    // nullptr and one error line naming the material when the text is not such a material; a texture the
    // sprite lookup does not know is logged and left out.
    static std::shared_ptr<Material> FromJson(std::string_view text, std::string name,
                                              const std::function<std::shared_ptr<Sprite>(std::string_view)>& sprites);

    const std::string& name() const { return name_; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // The texture drawn in place of the picture's own; none keeps the picture's.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    // The whole main texture as a sprite (none without a texture), for renderers that draw sprites.
    const std::shared_ptr<Sprite>& mainSprite() const { return mainSprite_; }

    // colour times the material's colour; colour alone without a material.
    static Color Tint(Color color, const Material* material) {
        if (material == nullptr) {
            return color;
        }
        const Color m = material->color_;
        return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
    }
    // The material's sprite when it has a texture, else the renderer's own.
    static const Sprite* SpriteOr(const Material* material, const Sprite* own) {
        return material != nullptr && material->mainSprite_ ? material->mainSprite_.get() : own;
    }

    bool HasProperty(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    float GetFloat(std::string_view property) const;
    // Not finite values are stored as 0.
    void SetFloat(std::string_view property, float value);
    // The grey-out share, clamped to [0, 1].
    float grayscaleAmount() const;

private:
    std::string name_;
    Color color_ = Color::White();
    std::shared_ptr<Texture> mainTexture_;
    std::shared_ptr<Sprite> mainSprite_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
