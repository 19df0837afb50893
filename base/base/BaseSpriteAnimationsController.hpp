#pragma once
// Switches the base's ambient animations on and off: each kind is an object of the scene holding its
// sprites, shown while the animation runs. The frame addresses from the server, the sounds and the boat
// come with the ambient animations themselves.
#include "base/base/BaseAnimType.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class BaseSpriteAnimationsController : public engine::Component {
public:
    struct AnimStruct {
        BASE_ANIM_TYPE animType = BASE_ANIM_TYPE::UNKNOWN;
        engine::Ref<engine::SceneObject> animParentGO;
        std::string url;
    };

    static inline BaseSpriteAnimationsController* instance = nullptr;

    std::vector<AnimStruct> animSprites;
    std::map<BASE_ANIM_TYPE, AnimStruct> animationsDictionary;

    void Awake() override;
    void OnDestroy() override;

    void EnableAnimations(BASE_ANIM_TYPE type);
    void DisableAnimations(BASE_ANIM_TYPE type);

    std::string TypeName() const override { return "BaseSpriteAnimationsController"; }
    static void DescribeFields(engine::FieldList<BaseSpriteAnimationsController>& f);

private:
    void Show(BASE_ANIM_TYPE type, bool show);
};
