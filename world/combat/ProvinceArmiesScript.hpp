#pragma once
// The province map's marches and battles: draws each march of WORLD ARMIES_MOVING (one object per army id:
// a repeated list updates the march in place) and places each battle of WORLD ARMIES_BATTLE. A battle
// that cannot be placed whole leaves nothing behind; its defender enters the map's battle list only once
// the battle object exists. Lives on the province scene's object beside the scene controller, which
// answers the map questions (ProvinceMap).
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Material.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/templates/Template.hpp"
#include "world/world/BattleAnimationView.hpp"
#include "world/world/MovingArmyAnimationView.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
template <class T>
class FieldList;
}  // namespace engine

namespace ProvinceAnimation {

class ArmyMovingAnimationScript;
class BattleAnimationScript;
class ProvinceMap;

class ProvinceArmiesScript : public engine::Component {
public:
    static constexpr const char* LAYER_MOVING = "Prov_Object_Anim_Moving";
    // Marches drawn from one list at most; the rest are logged and skipped.
    static constexpr size_t MAX_MARCHES_PER_LIST = 2000;

    // Scene data.
    std::shared_ptr<engine::Template> battleAnimPrefab;
    std::shared_ptr<engine::AudioClip> userActionSound;
    std::shared_ptr<engine::Material> trackMaterialYellow;
    std::shared_ptr<engine::Material> trackMaterialRed;
    std::shared_ptr<engine::Material> trackMaterialBlue;

    // The map under the marches; set by the scene before the first list arrives.
    ProvinceMap* map = nullptr;

    void Awake() override;

    void ShowMovingArmies(const std::vector<MovingArmyAnimationView>& list);
    // The march of that army (drawn now or updated in place), or nullptr when it cannot be drawn.
    ArmyMovingAnimationScript* ShowMovingArmyAnimation(const MovingArmyAnimationView& view);
    void ShowBattleArmies(const BattleAnimationView& battle);
    // The army's map object placed for a battle, or nullptr.
    engine::SceneObject* InitProvBattleAnimObject(const std::optional<ProvinceObject>& mainPosition,
                                                 const std::optional<ProvinceObjectView>& objView);
    void SetObjectActive(std::int64_t objectId, bool active);

    ArmyMovingAnimationScript* GetMarch(std::int64_t armyId) const;
    size_t marchCount() const { return marches_.size(); }

    std::string TypeName() const override { return "ProvinceAnimation::ProvinceArmiesScript"; }
    static void DescribeFields(engine::FieldList<ProvinceArmiesScript>& f);

private:
    // Drawn position of a tracked object, else the record's own point (shifted when asked).
    std::optional<engine::Vec2> ResolvePoint(const std::optional<ProvinceObject>& point, bool shift) const;
    std::shared_ptr<engine::Material> TrackMaterial(const MovingArmyAnimationView& view) const;

    std::map<std::int64_t, engine::Ref<ArmyMovingAnimationScript>> marches_;
};

}  // namespace ProvinceAnimation
