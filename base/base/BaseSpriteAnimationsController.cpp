#include "base/base/BaseSpriteAnimationsController.hpp"

#include "engine/json/JsonMapper.hpp"
#include "engine/templates/FieldList.hpp"

void BaseSpriteAnimationsController::DescribeFields(engine::FieldList<BaseSpriteAnimationsController>& f) {
    // [{"animType": 1, "animParentGO": "#Path", "url": "..."}]
    f.Custom("animSprites", [](BaseSpriteAnimationsController& c, const boost::json::value& value,
                               engine::FieldContext& context) {
        engine::fields::ForEachRecord(
            value, "{animType, animParentGO, url}", [&](const boost::json::object& entry) {
                AnimStruct anim;
                engine::fields::ReadKey(entry, "animType", anim.animType, context);
                engine::fields::ReadKey(entry, "animParentGO", anim.animParentGO, context);
                engine::fields::ReadKey(entry, "url", anim.url, context);
                c.animSprites.push_back(std::move(anim));
            });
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
