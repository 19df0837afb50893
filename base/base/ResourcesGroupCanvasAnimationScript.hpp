#pragma once
// Plays collection effects for the resource counters: an effect over the collected building whose
// particles fly to the counter's icon, counting the counter up as they arrive, then the inventory is
// asked again so the counter ends on the server's amount.
#include "base/base/CollectResourcesResultView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
template <class T>
class FieldList;
}
namespace Base {
class BaseBuildingCellScript;
}

class ResourcesGroupCanvasAnimationScript : public engine::Component {
public:
    static constexpr int EMIT_COUNT = 10;
    static constexpr float TARGET_SPEED = 1200.0f;

    std::shared_ptr<engine::Template> resPrefab;
    engine::Ref<engine::SceneObject> mainAnimTr;
    std::function<void(std::int64_t)> onAddResource;

    void ShowCollectResourceAnimation(const UI::CollectResourcesResultView& result,
                                      const Base::BaseBuildingCellScript& cell, engine::SceneObject* target,
                                      std::function<void(std::int64_t)> addAction);

    // Where an effect over a world point sits under this runner (canvas units from its rectangle).
    engine::Vec2 EffectPosition(engine::Vec3 world) const;

    std::string TypeName() const override { return "ResourcesGroupCanvasAnimationScript"; }
    static void DescribeFields(engine::FieldList<ResourcesGroupCanvasAnimationScript>& f);

private:
    engine::Task Play(engine::Ref<engine::SceneObject> effect, engine::Ref<engine::SceneObject> cell,
                      engine::Ref<engine::SceneObject> target, UI::CollectResourcesResultView result);
};
