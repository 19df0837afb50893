#pragma once
// The mining site on a resource building: the collect sign while something is ready, the workers while
// the storage is not full, and the collect button.
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Base {

class BaseMiningAnimationScript : public engine::Component {
public:
    engine::Ref<SingleActionButton> collectResources;
    engine::Ref<engine::SceneObject> collectGO;
    engine::Ref<engine::SceneObject> armatureGO;
    std::shared_ptr<engine::AudioClip> collectSound;

    void InitItems(std::int32_t cellId, bool canCollectResources, bool full);

    std::string TypeName() const override { return "Base::BaseMiningAnimationScript"; }
    static void DescribeFields(engine::FieldList<BaseMiningAnimationScript>& f);
};

}  // namespace Base
