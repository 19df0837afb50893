#pragma once
// One battle on the province map: both armies placed, rounds in which hit numbers rise and two health bars
// fall, the loser's death, a win or defeat banner over the attacker, then everything removed. Its end
// (or the scene's) gives the defender back to the map.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/BattleAnimationView.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AbstractText;
class SpriteRendererAnimationComponent;

namespace engine {
template <class T>
class FieldList;
namespace ui {
class Canvas;
class Label;
class Slider;
}  // namespace ui
}  // namespace engine

namespace ProvinceAnimation {

class ProvinceMap;

class BattleAnimationScript : public engine::Component {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    static constexpr std::string_view layer = "Prov_UI";
    static constexpr float RESULT_ABOVE = 200.0f;
    static constexpr float BONES_BELOW = -50.0f;
    static constexpr float HIT_RISE_PER_FRAME = 5.0f;
    static constexpr float HIT_FADE = 30.0f;
    static constexpr float HIT_TOP = 200.0f;

    // Template.
    engine::Ref<SpriteRendererAnimationComponent> mainBattleAnim;
    engine::Ref<SpriteRendererAnimationComponent> battleResultAnimComponent;
    engine::Ref<SpriteRendererAnimationComponent> defeatedArmyAnimComponent;
    engine::Ref<engine::SceneObject> offenceHitContainer;
    engine::Ref<engine::SceneObject> defenceHitContainer;
    engine::Ref<engine::SceneObject> bonesContainer;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Label> offenceHitAmountText;
    engine::Ref<engine::ui::Label> defenceHitAmountText;
    engine::Color defaultHitColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color critHitColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Font names (empty: the default family).
    std::string defaultFontAsset;
    std::string critFontAsset;
    engine::Ref<engine::ui::Slider> offenceSlider;
    engine::Ref<engine::ui::Slider> defenceSlider;
    engine::Ref<AbstractText> offenceSliderText;
    engine::Ref<AbstractText> defenceSliderText;
    std::vector<int> offenceHitFrameId;
    std::vector<int> defenceHitFrameId;
    Sprites roundAnimSprites;
    Sprites winAnimSprites;
    Sprites defeatAnimSprites;
    Sprites deadArmyAnimationSprites;

    // State.
    int offenceHitId = 0;
    int defenceHitId = 0;
    int round = 0;
    int lastRound = 0;
    float offenceHP = 1.0f;
    float defenceHP = 1.0f;
    BattleAnimationView currentView;
    engine::Ref<engine::SceneObject> offenceScript;
    engine::Ref<engine::SceneObject> defenceScript;
    std::function<void(std::int64_t, bool)> onBattleDestroyed;

    // Set by whoever places the battle, before InitItems.
    ProvinceMap* map = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void InitItems(const BattleAnimationView& view, engine::SceneObject* offence, engine::SceneObject* defence,
                   std::function<void(std::int64_t, bool)> onDestroyed);

    // The frame actions of the fight (public for the template's frames and the tests).
    void OffenceStrike();
    void DefenceStrike();
    void RoundEnd();

    bool resultStarted() const { return resultStarted_; }

    std::string TypeName() const override { return "ProvinceAnimation::BattleAnimationScript"; }
    static void DescribeFields(engine::FieldList<BattleAnimationScript>& f);

private:
    void PlaceParts();
    void ShowBar(engine::ui::Slider* bar, AbstractText* text, float hp);
    void ShowHit(engine::ui::Label* label, const ArmyHitView& hit);
    void StartResult();
    engine::Task RisingNumber(engine::Ref<engine::ui::Label> label);
    engine::Task ResultSequence();
    engine::Task EndSequence();
    engine::Vec2 ArmyAt(engine::SceneObject* army) const;
    void PlaceChild(engine::SceneObject* child, engine::Vec2 local);

    bool resultStarted_ = false;
    bool endStarted_ = false;
    bool reported_ = false;
};

}  // namespace ProvinceAnimation
