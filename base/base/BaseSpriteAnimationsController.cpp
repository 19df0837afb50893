/*
 * Shows and hides the base's animation objects and hands them their frame addresses. Records read
 * from the scene data wait in animSprites until Awake moves them into animationsDictionary, so
 * they must be loaded before Awake runs. The reply handled by InitAnimationsInfo then writes each
 * url into that map, and EnableAnimations reads it from there. Enabling a kind before its url is
 * known therefore does nothing.
 */
#include "base/base/BaseSpriteAnimationsController.hpp"

#include "base/base/BaseBuildingIdleAnimationScript.hpp"
#include "base/base/BasePortalAnimationScript.hpp"
#include "base/base/SingleCloudScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/sprites/SpriteAnimationComponent.hpp"

#include <string>

void BaseSpriteAnimationsController::DescribeFields(engine::FieldList<BaseSpriteAnimationsController>& f) {
    // [{"animType": 1, "animParentGO": "#Path", "url": "..."}]
    f.Custom("animSprites", [](BaseSpriteAnimationsController& c, const boost::json::value& value,
                               engine::FieldContext& context) {
        // Records are appended in the order of the JSON. If two share an animType, the later one
        // replaces the earlier when Awake fills the map.
        engine::fields::ForEachRecord(
            value, "{animType, animParentGO, url}", [&](const boost::json::object& entry) {
                AnimStruct anim;
                engine::fields::ReadKey(entry, "animType", anim.animType, context);
                engine::fields::ReadKey(entry, "animParentGO", anim.animParentGO, context);
                engine::fields::ReadKey(entry, "url", anim.url, context);
                c.animSprites.push_back(std::move(anim));
            });
    });
    f.Field("armyTrainingSound", &BaseSpriteAnimationsController::armyTrainingSound);
    f.Field("scienceSound", &BaseSpriteAnimationsController::scienceSound);
    f.Field("heroTrainingSound", &BaseSpriteAnimationsController::heroTrainingSound);
}

void BaseSpriteAnimationsController::Awake() {
    // A second controller stops here without listening or asking; its map stays empty, so enabling
    // or disabling a kind on it finds nothing.
    if (instance != nullptr) {
        return;
    }
    instance = this;
    for (auto& anim : animSprites) {
        animationsDictionary[anim.animType] = std::move(anim);
    }
    // The entries were moved from, so their contents can no longer be relied on.
    animSprites.clear();
    // The listener is in place before the request goes out, so even a reply delivered during the
    // call is received.
    Messenger<std::shared_ptr<BaseAnimInfoView>>::AddListener(
        USER_COMMAND::BASE_ANIMATIONS_INFO,
        [this](const std::shared_ptr<BaseAnimInfoView>& view) { InitAnimationsInfo(view); }, gameObject());
    UserBuffer::GetBaseAnimationsInfo();
}

void BaseSpriteAnimationsController::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the live controller.
    if (instance == this) {
        instance = nullptr;
    }
}

void BaseSpriteAnimationsController::InitAnimationsInfo(const std::shared_ptr<BaseAnimInfoView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    for (const auto& entry : view->info) {
        const auto found = animationsDictionary.find(entry.key);
        // Looking up with find keeps kinds without a scene record out of the map; operator[] would
        // add them with no parent object.
        if (found == animationsDictionary.end()) {
            continue;
        }
        // Only the stored address changes here. Frames receive it in EnableAnimations, so a kind
        // that is already showing needs another call to pick it up.
        found->second.url = entry.value;
    }
    EnableAnimations(BASE_ANIM_TYPE::BOAT);
}

void BaseSpriteAnimationsController::EnableAnimations(BASE_ANIM_TYPE type) {
    const auto found = animationsDictionary.find(type);
    if (found == animationsDictionary.end() || found->second.url.empty()) {
        return;
    }
    const AnimStruct& anim = found->second;
    auto* parent = anim.animParentGO.Get();
    if (parent == nullptr) {
        engine::Log::Warning("No object for the base animation " + std::to_string(static_cast<int>(type)));
        return;
    }
    parent->SetActive(true);
    // a copy: loading a cached set may run code that changes the children
    const std::vector<engine::SceneObject*> children = parent->children();
    // Only direct children are visited, and those without a frame component are passed over.
    for (auto* child : children) {
        if (auto* frames = child->GetComponent<SpriteAnimationComponent>()) {
            frames->SetUrl(anim.url);
        }
    }
    if (auto clip = SoundOf(type); clip && AudioScript::Instance != nullptr) {
        AudioScript::Instance->Play(clip);
    }
}

void BaseSpriteAnimationsController::DisableAnimations(BASE_ANIM_TYPE type) {
    const auto found = animationsDictionary.find(type);
    if (found == animationsDictionary.end()) {
        return;
    }
    if (auto* parent = found->second.animParentGO.Get()) {
        // The url stays in the map, so the kind can be enabled again without asking the server.
        parent->SetActive(false);
    }
}

std::shared_ptr<engine::AudioClip> BaseSpriteAnimationsController::SoundOf(BASE_ANIM_TYPE type) const {
    switch (type) {
        case BASE_ANIM_TYPE::SCIENCE_UPGRADE:
            return scienceSound;
        case BASE_ANIM_TYPE::ARMY_TRAINING:
            return armyTrainingSound;
        case BASE_ANIM_TYPE::HERO_TRAINING:
            return heroTrainingSound;
        default:
            return nullptr;
    }
}
