#pragma once
// One object on the province map (castle, farm, strike target, decoration, march, battle army): its
// position, name plate, sprite animation layers and shield dome, drawn from a ProvinceObjectView, and the
// taps of its layers routed by its kind.
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class AbstractText;
class RichTextWrapper;
class SpriteRendererAnimationComponent;

namespace engine {
template <class T>
class FieldList;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class ProvinceObjectScript : public engine::Component {
public:
    // The plate sits this far below its offset; its background is the text's width plus this.
    static constexpr int NAME_PLATE_DROP = 30;
    static constexpr float NAME_PLATE_PADDING = 12.0f;

    // Template.
    engine::Ref<engine::SceneObject> animContainer;
    engine::Ref<AbstractText> text;
    engine::Ref<RichTextWrapper> timerText;
    // The plate's background: a UI image inside the plate, sized to the text.
    engine::Ref<engine::ui::Image> textBackgroundRenderer;
    engine::Ref<engine::ui::RectTransform> nameTextContainerRT;

    PROVINCE_OBJECT_TYPE objectType = PROVINCE_OBJECT_TYPE::ERROR;
    std::optional<ProvinceObjectView> currentData;
    std::vector<engine::Ref<SpriteRendererAnimationComponent>> armyAnimations;
    engine::Ref<engine::SceneObject> shieldGO;
    // A tap on an ARMY or SCOUT object (the march toggles its track); none: nothing happens.
    std::function<void()> onArmyClicked;

    void InitItems(const ProvinceObjectView& data, float shiftX, float shiftY, bool positionControlledFromOutside);
    void OnProtectionStateChanged(bool protectionEnabled);
    void OnObjectClicked();
    // Every layer stops when it reaches that frame; -1 stops at once.
    void StopArmyAnimationsAtFrame(int frameId);
    void SetAnimationsLayer(const std::string& layerName);

    PROVINCE_OBJECT_TYPE GetObjectType() const { return objectType; }
    const std::optional<ProvinceObjectView>& GetCurrentData() const { return currentData; }
    RichTextWrapper* GetTimerText() const { return timerText.Get(); }
    engine::Vec2 GetObjectLocalPosition() const;
    engine::Vec3 GetObjectWorldPosition() const;
    void SetObjectLocalPosition(engine::Vec2 position);

    std::string TypeName() const override { return "ProvinceObjectScript"; }
    static void DescribeFields(engine::FieldList<ProvinceObjectScript>& f);

private:
    void DrawNamePlate(const ProvinceObjectView& data);
    // Static with weak handles: they run on the shared queue and may outlive the object.
    static engine::Task FitPlateBackground(engine::Ref<ProvinceObjectScript> self);
    static engine::Task CreateLayer(engine::Ref<ProvinceObjectScript> self,
                                    ProvinceAnimation::SingleAnimationView layer, std::string label);
    static void SizeLayer(engine::Ref<ProvinceObjectScript> self, engine::Ref<SpriteRendererAnimationComponent> layer);
    static engine::Task GiveDecorationCollider(engine::Ref<ProvinceObjectScript> self,
                                               engine::Ref<SpriteRendererAnimationComponent> layer);
};
