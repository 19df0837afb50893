/*
 * Answers the map questions of marches and battles by passing them to the scene controller on the
 * same object. Awake finds that controller, finds or adds the marches component and gives it this
 * map; OnDestroy takes the map back. Each query looks the scene up again through its reference and
 * falls back to a neutral answer when the scene is gone. Army calls work through the object's
 * ProvinceObjectScript, and only the two position calls have a fallback for objects without one.
 */
#include "world/combat/ProvinceSceneMap.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/RichTextWrapper.hpp"
#include "world/combat/ProvinceArmiesScript.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

namespace ProvinceAnimation {

namespace {

// Null for a null army as well as for an object without the script, so callers need a single
// check.
ProvinceObjectScript* ObjectOf(const engine::SceneObject* army) {
    return army != nullptr ? army->GetComponent<ProvinceObjectScript>() : nullptr;
}

}  // namespace

void ProvinceSceneMap::Awake() {
    scene_ = engine::Ref<ProvinceSceneScript>(gameObject()->GetComponent<ProvinceSceneScript>());
    auto* armies = gameObject()->GetComponent<ProvinceArmiesScript>();
    if (armies == nullptr) {
        armies = gameObject()->AddComponent<ProvinceArmiesScript>();
    }
    armies_ = engine::Ref<ProvinceArmiesScript>(armies);
    // Without a scene the marches component is left without this map, so it logs each march or
    // battle instead of drawing it.
    auto* scene = Scene();
    if (scene == nullptr) {
        engine::Log::Error("No province scene beside the marches: they are not drawn");
        return;
    }
    armies->map = this;
    // A template or sound already set on the component wins; the scene's values only fill gaps.
    if (!armies->battleAnimPrefab) {
        armies->battleAnimPrefab = scene->battleAnimPrefab;
    }
    if (!armies->userActionSound) {
        armies->userActionSound = scene->userActionSound;
    }
}

void ProvinceSceneMap::OnDestroy() {
    // armies->map is a raw pointer and would dangle once this object is gone. It is cleared only
    // if it still points here, so another map set meanwhile is kept.
    if (auto* armies = armies_.Get(); armies != nullptr && armies->map == this) {
        armies->map = nullptr;
    }
}

std::optional<engine::Vec2> ProvinceSceneMap::TrackedObjectPosition(std::int64_t id) const {
    auto* scene = Scene();
    auto* object = scene != nullptr ? scene->GetMapObject(id) : nullptr;
    if (object == nullptr) {
        return std::nullopt;
    }
    return object->GetObjectLocalPosition();
}

bool ProvinceSceneMap::IsTrackedStrike(std::int64_t id) const {
    auto* scene = Scene();
    auto* object = scene != nullptr ? scene->GetMapObject(id) : nullptr;
    return object != nullptr && object->GetObjectType() == PROVINCE_OBJECT_TYPE::STRIKE;
}

bool ProvinceSceneMap::SetTrackedObjectShown(std::int64_t id, bool shown) {
    auto* scene = Scene();
    // The lookup comes first because it decides the result: an untracked id gives false, which the
    // caller logs.
    if (scene == nullptr || scene->GetMapObject(id) == nullptr) {
        return false;
    }
    scene->SetObjectActive(id, shown);
    return true;
}

Point ProvinceSceneMap::RandomDelta(const Point& point) const {
    auto* scene = Scene();
    return scene != nullptr ? scene->GetRandomDelta(std::optional<Point>(point)) : Point();
}

engine::Vec3 ProvinceSceneMap::MapToWorld(engine::Vec2 local) const {
    auto* scene = Scene();
    const engine::Vec3 point{local.x, local.y, 0.0f};
    // Without a scene or container the local point is returned untransformed, with z 0.
    if (scene == nullptr || scene->container.Get() == nullptr) {
        return point;
    }
    return scene->container.Get()->gameObject()->transform().TransformPoint(point);
}

engine::SceneObject* ProvinceSceneMap::AnimContainer() const {
    auto* scene = Scene();
    if (scene == nullptr) {
        return gameObject();
    }
    auto* anim = scene->animContainer.Get();
    // Falls back from the animation container to the scene's object, and without a scene to this
    // component's own object, so a parent is always returned.
    return anim != nullptr ? anim->gameObject() : scene->gameObject();
}

std::vector<std::int64_t>& ProvinceSceneMap::BattleIds() {
    auto* scene = Scene();
    // Returns a reference to the scene's own list, so ids added or erased by the battles change it
    // directly. The fallback is a member because a reference to a local list would dangle.
    return scene != nullptr ? scene->battleAnimationsIdCache : noBattles_;
}

engine::SceneObject* ProvinceSceneMap::CreateArmyObject(const ProvinceObjectView& view, engine::SceneObject* parent) {
    auto* scene = Scene();
    auto* object = scene != nullptr ? scene->CreateMapObject(parent) : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    // The object starts at (0, 0); the caller moves it afterwards.
    object->InitItems(view, 0.0f, 0.0f, true);
    return object->gameObject();
}

AbstractText* ProvinceSceneMap::TimerText(engine::SceneObject* army) const {
    auto* object = ObjectOf(army);
    return object != nullptr ? object->GetTimerText() : nullptr;
}

// Tries the map object script, then a RectTransform, then the plain transform, whose z is kept.
// ArmyPosition reads in the same order, so a position set here is read back from the same place.
void ProvinceSceneMap::SetArmyPosition(engine::SceneObject* army, engine::Vec2 local) {
    if (auto* object = ObjectOf(army)) {
        object->SetObjectLocalPosition(local);
    } else if (auto* rect = engine::ui::RectTransform::Find(army)) {
        rect->SetAnchoredPosition(local);
    } else if (army != nullptr) {
        army->transform().localPosition = {local.x, local.y, army->transform().localPosition.z};
    }
}

engine::Vec2 ProvinceSceneMap::ArmyPosition(const engine::SceneObject* army) const {
    if (auto* object = ObjectOf(army)) {
        return object->GetObjectLocalPosition();
    }
    if (army == nullptr) {
        return {};
    }
    if (const auto* rect = engine::ui::RectTransform::Find(army)) {
        return rect->anchoredPosition();
    }
    const auto p = army->transform().localPosition;
    return {p.x, p.y};
}

void ProvinceSceneMap::SetArmyLayer(engine::SceneObject* army, const std::string& layer) {
    if (auto* object = ObjectOf(army)) {
        object->SetAnimationsLayer(layer);
    }
}

void ProvinceSceneMap::StopArmyLayers(engine::SceneObject* army, int frame) {
    if (auto* object = ObjectOf(army)) {
        object->StopArmyAnimationsAtFrame(frame);
    }
}

void ProvinceSceneMap::SetArmyClicked(engine::SceneObject* army, std::function<void()> onClick) {
    if (auto* object = ObjectOf(army)) {
        object->onArmyClicked = std::move(onClick);
    }
}

}  // namespace ProvinceAnimation
