#include "base/base/BaseSpriteAnimationsController.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/templates/FieldList.hpp"

void BaseSpriteAnimationsController::DescribeFields(engine::FieldList<BaseSpriteAnimationsController>& f) {
    // [{"animType": 1, "animParentGO": "#Path", "url": "..."}]
    f.Custom("animSprites", [](BaseSpriteAnimationsController& c, const boost::json::value& value,
                               engine::FieldContext& context) {
        if (!value.is_array()) {
            throw engine::FieldError("expected an array of {animType, animParentGO, url}");
        }
        for (const auto& item : value.get_array()) {
            const auto* entry = item.if_object();
            if (entry == nullptr) {
                throw engine::FieldError("an animation entry is not an object");
            }
            AnimStruct anim;
            if (const auto* type = entry->if_contains("animType")) {
                engine::fields::Read(*type, anim.animType, context);
            }
            if (const auto* parent = entry->if_contains("animParentGO")) {
                engine::fields::Read(*parent, anim.animParentGO, context);
            }
            if (const auto* url = entry->if_contains("url")) {
                engine::fields::Read(*url, anim.url, context);
            }
            c.animSprites.push_back(std::move(anim));
        }
    });
}

void BaseSpriteAnimationsController::Awake() {
    if (instance != nullptr) {
        return;
    }
    instance = this;
    for (auto& anim : animSprites) {
        animationsDictionary[anim.animType] = std::move(anim);
    }
    animSprites.clear();
}

void BaseSpriteAnimationsController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BaseSpriteAnimationsController::EnableAnimations(BASE_ANIM_TYPE type) {
    Show(type, true);
}

void BaseSpriteAnimationsController::DisableAnimations(BASE_ANIM_TYPE type) {
    Show(type, false);
}

void BaseSpriteAnimationsController::Show(BASE_ANIM_TYPE type, bool show) {
    const auto found = animationsDictionary.find(type);
    if (found == animationsDictionary.end()) {
        return;
    }
    if (auto* parent = found->second.animParentGO.Get()) {
        parent->SetActive(show);
    }
}
