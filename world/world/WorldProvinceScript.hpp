#pragma once
// One province on the world map: its sprite (material and tint by status), its tap, its name and its flag.
#include "engine/render/Material.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/WorldProvinceStatus.hpp"
#include "world/world/WorldProvinceView.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AbstractText;
class SpriteRendererComponentScript;
class WorldClickable;

namespace engine {
template <class T>
class FieldList;
}

namespace World {

class WorldFlagAnimationScript;

class WorldProvinceScript : public engine::Component {
public:
    engine::Ref<SpriteRendererComponentScript> spriteComponent;
    engine::Ref<WorldClickable> clickable;
    engine::Ref<AbstractText> provinceNameText;
    engine::Ref<WorldFlagAnimationScript> flagAnimScript;

    // Without an action taps are blocked.
    void InitItems(const WorldProvinceView& view, std::shared_ptr<engine::Material> material,
                   std::function<void()> action, std::optional<engine::Color> color, bool disableOtherFlags);
    void SetFlagStatus(WORLD_PROVINCE_STATUS status, bool disableOther);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    engine::Task ShowPassedAnimation();

    std::string TypeName() const override { return "World::WorldProvinceScript"; }
    static void DescribeFields(engine::FieldList<WorldProvinceScript>& f);
};

}  // namespace World
