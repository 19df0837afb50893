#pragma once
// The shine over a shield dome: each frame of the list fades in and out in turn, for as long as the dome
// lives.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/sprites/SpriteRendererComponentScript.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace ProvinceAnimation {

class ProvinceWorldShieldAnimationScript : public engine::Component {
public:
    engine::Ref<SpriteRendererComponentScript> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> shineSprites;
    int shineId = 0;

    void Start() override;

    std::string TypeName() const override { return "ProvinceAnimation::ProvinceWorldShieldAnimationScript"; }
    static void DescribeFields(engine::FieldList<ProvinceWorldShieldAnimationScript>& f);

private:
    engine::Task Shine();
    void SetAlpha(float alpha);
    void ShowFrame();
};

}  // namespace ProvinceAnimation
