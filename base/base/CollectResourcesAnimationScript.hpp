#pragma once
// One collection effect: "+amount" over the building and the resource's particles, which fly to the
// counter's icon when told and report each frame in which some of them arrived there.
#include "base/base/CollectResourcesResultView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UIParticleRenderer.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <functional>
#include <memory>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class CollectResourcesAnimationScript : public engine::Component {
public:
    static constexpr float TRIGGER_SIZE = 100.0f;

    engine::Ref<engine::ui::UIParticleRenderer> particles;
    engine::Ref<AbstractText> amountText;
    // The particles' picture: the resource icon once it loaded.
    std::shared_ptr<engine::Sprite> material;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<ComponentSpriteScript> spriteComponent;
    bool inited = false;

    void Start() override;

    void InitItems(const CollectResourcesResultView& view);
    void Emit(int count);
    void SetSimulationSpeed(float speed);
    void SetCanvasAlpha(float alpha);
    void MoveToTarget(engine::SceneObject* target, float speed);
    // Live particles, or -1 without a particle system.
    int GetParticlesAmount() const;
    void SetOnTriggerEnterAction(std::function<void()> action);
    engine::Task ShowAmountAnim();
    engine::Task HideAmountAnim();

    std::string TypeName() const override { return "UI::CollectResourcesAnimationScript"; }
    static void DescribeFields(engine::FieldList<CollectResourcesAnimationScript>& f);

private:
    engine::ParticleSystem* System() const;
    void SetTextAlpha(float alpha);
};

}  // namespace UI
