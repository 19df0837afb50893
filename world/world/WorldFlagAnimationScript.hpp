#pragma once
// The flag of one province on the world map: the passed and the active flag (skeletal) and the mark of an
// unavailable province, and the slide that turns an active flag into a passed one.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/WorldProvinceStatus.hpp"

#include <string>
#include <string_view>

namespace engine {
class Armature;
template <class T>
class FieldList;
}  // namespace engine

namespace World {

class WorldFlagAnimationScript : public engine::Component {
public:
    static constexpr std::string_view ACTIVE_ANIMATION = "animtion0";
    static constexpr std::string_view PASSED_ACTION_ANIMATION = "flag_done_action_after";
    static constexpr std::string_view PASSED_STATIC_ANIMATION = "flag_done_static";
    static constexpr float SLIDE_START = 200.0f;
    static constexpr float HIDE_ACTIVE_BELOW = 100.0f;

    engine::Ref<engine::Armature> passedArmatureComponent;
    engine::Ref<engine::Armature> activeArmatureComponent;
    engine::Ref<engine::SceneObject> unavailableGO;
    float speedMod = 40.0f;
    bool alreadyPassed = false;

    void InitItems(WORLD_PROVINCE_STATUS status, bool disableOther);
    engine::Task ShowSwitchAnimation();

    std::string TypeName() const override { return "World::WorldFlagAnimationScript"; }
    static void DescribeFields(engine::FieldList<WorldFlagAnimationScript>& f);

private:
    engine::Task WaitStaticDuration();
};

}  // namespace World
