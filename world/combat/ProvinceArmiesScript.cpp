/*
 * Turns march lists and battle messages into objects on the province map. Each list entry goes
 * through ShowMovingArmyAnimation, which resolves both end points and then updates a known march,
 * creates a new one, or destroys one whose points no longer resolve. A battle gets two army
 * objects, a battle object midway between them and a callback into SetObjectActive. marches_ keeps
 * references by army id that can go null, and onGone takes the entries out again. Without a map,
 * marches and battles are logged and dropped.
 */
#include "world/combat/ProvinceArmiesScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/sound/AudioScript.hpp"
#include "world/combat/ArmyMovingAnimationScript.hpp"
#include "world/combat/BattleAnimationScript.hpp"
#include "world/combat/ProvinceMap.hpp"

#include <algorithm>

namespace ProvinceAnimation {

void ProvinceArmiesScript::DescribeFields(engine::FieldList<ProvinceArmiesScript>& f) {
    f.Field("battleAnimPrefab", &ProvinceArmiesScript::battleAnimPrefab)
        .Field("userActionSound", &ProvinceArmiesScript::userActionSound)
        .Field("trackMaterialYellow", &ProvinceArmiesScript::trackMaterialYellow)
        .Field("trackMaterialRed", &ProvinceArmiesScript::trackMaterialRed)
        .Field("trackMaterialBlue", &ProvinceArmiesScript::trackMaterialBlue);
}

void ProvinceArmiesScript::Awake() {
    Messenger<std::shared_ptr<std::vector<MovingArmyAnimationView>>>::AddListener(
        WORLD_COMMAND::ARMIES_MOVING,
        [this](const std::shared_ptr<std::vector<MovingArmyAnimationView>>& list) {
            // A null list is skipped silently, while a null battle below is logged.
            if (list) {
                ShowMovingArmies(*list);
            }
        },
        gameObject());
    Messenger<std::shared_ptr<BattleAnimationView>>::AddListener(
        WORLD_COMMAND::ARMIES_BATTLE,
        [this](const std::shared_ptr<BattleAnimationView>& battle) {
            if (!battle) {
                engine::Log::Error("Null view");
                return;
            }
            ShowBattleArmies(*battle);
        },
        gameObject());
}

ArmyMovingAnimationScript* ProvinceArmiesScript::GetMarch(std::int64_t armyId) const {
    // An entry whose march object is gone yields nullptr just like a missing entry, so callers
    // treat both as "not drawn"; marchCount still counts such an entry.
    const auto found = marches_.find(armyId);
    return found == marches_.end() ? nullptr : found->second.Get();
}

void ProvinceArmiesScript::ShowMovingArmies(const std::vector<MovingArmyAnimationView>& list) {
    if (list.size() > MAX_MARCHES_PER_LIST) {
        engine::Log::Error("March list of " + std::to_string(list.size()) + " entries: only the first " +
                           std::to_string(MAX_MARCHES_PER_LIST) + " are drawn");
    }
    // A list of 2500 entries draws the first 2000 and leaves the last 500 out.
    const size_t count = std::min(list.size(), MAX_MARCHES_PER_LIST);
    for (size_t i = 0; i < count; ++i) {
        const auto& march = list[i];
        // Has to be read before the draw call, which registers a new march under its id; read
        // afterwards, each drawn march would look known and no sound would play.
        const bool known = march.armyView && GetMarch(march.armyView->id) != nullptr;
        auto* drawn = ShowMovingArmyAnimation(march);
        // a march seen again is the same march: its sound played when it first appeared
        if (drawn != nullptr && !known && march.isUserOwner && userActionSound && AudioScript::Instance != nullptr) {
            AudioScript::Instance->Play(userActionSound);
        }
    }
}

std::optional<engine::Vec2> ProvinceArmiesScript::ResolvePoint(const std::optional<ProvinceObject>& point,
                                                               bool shift) const {
    if (!point) {
        return std::nullopt;
    }
    // A negative id skips the lookup and goes straight to the record's point. The tracked position
    // already includes the map's shift, so it is returned without adding one.
    if (point->id >= 0 && map != nullptr) {
        if (auto drawn = map->TrackedObjectPosition(point->id)) {
            return drawn;
        }
    }
    engine::Vec2 at{static_cast<float>(point->position.x), static_cast<float>(point->position.y)};
    // With shift, a point (100, 40) and a delta (3, -2) give (103, 38).
    if (shift && map != nullptr) {
        const Point delta = map->RandomDelta(point->position);
        at.x += static_cast<float>(delta.x);
        at.y += static_cast<float>(delta.y);
    }
    return at;
}

std::shared_ptr<engine::Material> ProvinceArmiesScript::TrackMaterial(const MovingArmyAnimationView& view) const {
    // The scout test comes first, so the player's own scouts get blue too, not yellow.
    if (view.armyView && view.armyView->type == PROVINCE_OBJECT_TYPE::SCOUT) {
        return trackMaterialBlue;
    }
    return view.isUserOwner ? trackMaterialYellow : trackMaterialRed;
}

ArmyMovingAnimationScript* ProvinceArmiesScript::ShowMovingArmyAnimation(const MovingArmyAnimationView& view) {
    if (!view.armyView) {
        engine::Log::Error("Null view");
        return nullptr;
    }
    if (map == nullptr) {
        engine::Log::Error("No province map to draw march " + std::to_string(view.armyView->id) + " on");
        return nullptr;
    }
    const std::int64_t armyId = view.armyView->id;
    // Start and target are both resolved before either failure ends the call, so a march lacking
    // both logs both. Marches ask for no shift: an untracked end lies on the record's exact point.
    const auto start = ResolvePoint(view.startPosition, false);
    if (!start) {
        engine::Log::Error("Can`t get start point!");
    }
    const auto target = ResolvePoint(view.targetPosition, false);
    if (!target) {
        engine::Log::Error("Can`t get target point!");
    }
    if (!start || !target) {
        // A march already on the map must not keep running on its old path when the new data has
        // no usable ends.
        if (auto* old = GetMarch(armyId)) {
            engine::Object::Destroy(old->gameObject());
        }
        engine::Log::Error("Destroyed: " + std::to_string(armyId));
        return nullptr;
    }
    // The track line is shown only for marches the player owns or is the target of.
    const bool trackShown = view.isUserOwner || view.isUserTarget;
    // The existing object keeps its callbacks and its marches_ entry; only its items and line are
    // refreshed.
    if (auto* existing = GetMarch(armyId)) {
        existing->InitItems(view, start->x, start->y, target->x, target->y);
        existing->SetLineMaterial(TrackMaterial(view), trackShown);
        return existing;
    }
    engine::SceneObject* object = map->CreateArmyObject(*view.armyView, map->AnimContainer());
    if (object == nullptr) {
        engine::Log::Error("Can`t create the map object of march " + std::to_string(armyId));
        return nullptr;
    }
    object->transform().localPosition.z = 0.0f;
    map->SetArmyLayer(object, LAYER_MOVING);
    auto* march = object->AddComponent<ArmyMovingAnimationScript>();
    march->map = map;
    // The callbacks hold references instead of raw pointers, so each checks that its target still
    // exists before using it.
    engine::Ref<ProvinceArmiesScript> self(this);
    engine::Ref<ArmyMovingAnimationScript> marchRef(march);
    march->onGone = [self, marchRef](std::int64_t goneId) {
        if (auto* armies = self.Get()) {
            const auto found = armies->marches_.find(goneId);
            // Erases only a dead entry or this march's own. If march A of id 7 is replaced by
            // march B under the same id and A's onGone(7) comes late, the entry now points to the
            // living B and stays.
            if (found != armies->marches_.end() &&
                (found->second.Get() == nullptr || found->second.Get() == marchRef.Get())) {
                armies->marches_.erase(found);
            }
        }
    };
    map->SetArmyClicked(object, [marchRef] {
        if (auto* m = marchRef.Get()) {
            m->OnUnitClicked();
        }
    });
    // Registered before InitItems, so GetMarch and onGone can already find the march should
    // InitItems lead to either.
    marches_[armyId] = marchRef;
    march->InitItems(view, start->x, start->y, target->x, target->y);
    march->SetLineMaterial(TrackMaterial(view), trackShown);
    return march;
}

engine::SceneObject* ProvinceArmiesScript::InitProvBattleAnimObject(const std::optional<ProvinceObject>& mainPosition,
                                                                   const std::optional<ProvinceObjectView>& objView) {
    if (!objView) {
        engine::Log::Error("Null view!");
        return nullptr;
    }
    if (map == nullptr) {
        engine::Log::Error("No province map to place a battle on");
        return nullptr;
    }
    engine::SceneObject* object = map->CreateArmyObject(*objView, map->AnimContainer());
    if (object == nullptr) {
        return nullptr;
    }
    // Battles ask for the shift, so an untracked battle point moves by the map's delta. An
    // unresolved point is logged and replaced by (0, 0), and the army is still placed.
    auto base = ResolvePoint(mainPosition, true);
    if (!base) {
        engine::Log::Error("Can`t get start point!");
        base = engine::Vec2{0.0f, 0.0f};
    }
    // The view's own position acts as an offset from the battle point: base (200, 100) with view
    // position (-30, 0) puts the army at (170, 100).
    map->SetArmyPosition(object, {base->x + static_cast<float>(objView->position.x),
                                  base->y + static_cast<float>(objView->position.y)});
    object->transform().localPosition.z = 0.0f;
    return object;
}

void ProvinceArmiesScript::ShowBattleArmies(const BattleAnimationView& battle) {
    if (map == nullptr) {
        engine::Log::Error("No province map to place a battle on");
        return;
    }
    // Both armies are created before either is checked, so one may exist without the other;
    // dropArmies destroys whichever was made.
    engine::SceneObject* offence = InitProvBattleAnimObject(battle.battlePosition, battle.offenceView);
    engine::SceneObject* defence = InitProvBattleAnimObject(battle.battlePosition, battle.defenceView);
    // nothing of a battle that cannot be shown whole stays on the map
    const auto dropArmies = [offence, defence] {
        for (auto* army : {offence, defence}) {
            if (army != nullptr) {
                engine::Object::Destroy(army);
            }
        }
    };
    if (offence == nullptr || defence == nullptr) {
        engine::Log::Error("Null scripts!");
        dropArmies();
        return;
    }
    if (!battleAnimPrefab) {
        engine::Log::Error("NULL anim prefab");
        dropArmies();
        return;
    }
    engine::SceneObject* battleObject = engine::TemplateLoader::Instantiate(*battleAnimPrefab, map->AnimContainer());
    auto* script = battleObject != nullptr ? battleObject->GetComponent<BattleAnimationScript>() : nullptr;
    if (script == nullptr) {
        engine::Log::Error("The battle template did not make a battle: battle of march " +
                           std::to_string(battle.movingArmyId) + " not shown");
        if (battleObject != nullptr) {
            engine::Object::Destroy(battleObject);
        }
        dropArmies();
        return;
    }
    // The battle object goes to the midpoint of the two armies: (170, 100) and (230, 100) give
    // (200, 100). Both must already be in place.
    const engine::Vec2 a = map->ArmyPosition(offence);
    const engine::Vec2 b = map->ArmyPosition(defence);
    map->SetArmyPosition(battleObject, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
    battleObject->transform().localPosition.z = 0.0f;
    // defenceView holds a value here, because a missing one would have made defence null and ended
    // the call above.
    const std::int64_t defenderId = battle.defenceView->id;
    // The id is listed once per battle, so two battles over one defender leave two entries. It
    // goes in before InitItems receives the callback that takes it out.
    map->BattleIds().push_back(defenderId);
    script->map = map;
    engine::Ref<ProvinceArmiesScript> self(this);
    script->InitItems(battle, offence, defence, [self](std::int64_t id, bool active) {
        if (auto* armies = self.Get()) {
            armies->SetObjectActive(id, active);
        }
    });
    // Only a tracked strike is hidden while its battle is shown; other tracked defenders stay
    // visible. SetObjectActive can show it again.
    if (map->IsTrackedStrike(defenderId)) {
        map->SetTrackedObjectShown(defenderId, false);
    }
}

void ProvinceArmiesScript::SetObjectActive(std::int64_t objectId, bool active) {
    if (map == nullptr) {
        return;
    }
    // the battle is over either way: shield changes for the id must not wait any longer
    auto& ids = map->BattleIds();
    // Removes one entry only, so a defender in a second running battle stays listed until that one
    // ends too. An id that is not listed is no error.
    if (const auto found = std::find(ids.begin(), ids.end(), objectId); found != ids.end()) {
        ids.erase(found);
    }
    if (!map->SetTrackedObjectShown(objectId, active)) {
        engine::Log::Error(std::string("Can`t set object active = ") + (active ? "True" : "False") +
                           ". Object with id: " + std::to_string(objectId) + " not found in cache.");
    }
}

}  // namespace ProvinceAnimation
