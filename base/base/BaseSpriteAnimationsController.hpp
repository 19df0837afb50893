#pragma once
// Switches the base's ambient animations on and off: each kind is an object of the scene whose children
// cycle that animation's frames (their SpriteAnimationComponent), shown while the animation runs. The server
// names the frames' addresses (USER BASE_ANIMATIONS_INFO); a kind without an address shows nothing. The boat
// sails as soon as the addresses are known; the training and research kinds play their sound when switched
// on.
#include "base/base/BaseAnimInfoView.hpp"
#include "base/base/BaseAnimType.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <map>
#include <memory>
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

    // The live controller; the first one created wins while it is alive.
    static inline BaseSpriteAnimationsController* instance = nullptr;

    std::vector<AnimStruct> animSprites;
    std::map<BASE_ANIM_TYPE, AnimStruct> animationsDictionary;
    std::shared_ptr<engine::AudioClip> armyTrainingSound;
    std::shared_ptr<engine::AudioClip> scienceSound;
    std::shared_ptr<engine::AudioClip> heroTrainingSound;

    void Awake() override;
    void OnDestroy() override;

    void EnableAnimations(BASE_ANIM_TYPE type);
    void DisableAnimations(BASE_ANIM_TYPE type);
    // USER BASE_ANIMATIONS_INFO: takes the addresses of the kinds the scene has, then starts the boat.
    void InitAnimationsInfo(const std::shared_ptr<BaseAnimInfoView>& view);

    std::string TypeName() const override { return "BaseSpriteAnimationsController"; }
    static void DescribeFields(engine::FieldList<BaseSpriteAnimationsController>& f);

private:
    std::shared_ptr<engine::AudioClip> SoundOf(BASE_ANIM_TYPE type) const;
};
