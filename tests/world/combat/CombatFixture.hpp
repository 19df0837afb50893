/*
 * Gives combat tests a province map held in memory and an engine whose time moves only when a test
 * moves it. The fixture's SetUp prepares component types, clock, sound and templates; a test then
 * broadcasts views made by the small builders at the end, and the code under test answers by
 * calling the map. The map's public fields work both ways: a test sets them to choose an answer
 * and reads them to see what was done. Derived fixtures have to call the base SetUp before using
 * the library or adding their own components.
 */
#pragma once
// A province map answered by a small fake (tracked objects, the battle list, army objects made on request),
// the countdowns, a manual clock stepped in frames of 1/60 s, the silent sound backend, the startup bundle's
// battle template with its frames, and the commands the client sends.
#include "core/bus/Messenger.hpp"
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "tests/engine/audio/AudioFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/text/TextWrapper.hpp"
#include "engine/ui/Label.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/base/BaseTestSupport.hpp"
#include "world/combat/CombatComponentTypes.hpp"
#include "world/combat/ProvinceMap.hpp"
#include "world/world/BattleAnimationView.hpp"
#include "world/world/MovingArmyAnimationView.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace combattest {

// Answers from plain fields and records the calls that have no visible result. The scene objects
// belong to the engine; the map merely points at them.
class FakeMap : public ProvinceAnimation::ProvinceMap {
public:
    struct Tracked {
        // The reference turns null once the object is destroyed, so the lookups below test it as
        // well as the entry itself.
        engine::Ref<engine::SceneObject> object;
        PROVINCE_OBJECT_TYPE type = PROVINCE_OBJECT_TYPE::CASTLE;
    };

    engine::SceneObject* container = engine::SceneObject::Create("AnimContainer");
    std::map<std::int64_t, Tracked> tracked;
    // Handed out by reference through BattleIds, so the code under test edits this very list, and
    // a test may fill it beforehand.
    std::vector<std::int64_t> battleIds;
    Point delta{3, -2};
    bool failCreate = false;
    // Army objects made without a countdown text.
    bool noTimerText = false;
    // Counts armies really made; a call refused by failCreate does not add to it.
    int created = 0;

    // A castle, farm or strike target drawn at that spot.
    engine::SceneObject* Track(std::int64_t id, engine::Vec2 at, PROVINCE_OBJECT_TYPE type) {
        // Made outside the container, so Live does not count it. Tracking the same id again
        // replaces the entry but leaves the earlier object in the scene.
        auto* object = engine::SceneObject::Create("Object" + std::to_string(id));
        object->transform().localPosition = {at.x, at.y, 0.0f};
        tracked[id] = {engine::Ref<engine::SceneObject>(object), type};
        return object;
    }

    // Gives nothing both for an unknown id and for an object already destroyed.
    std::optional<engine::Vec2> TrackedObjectPosition(std::int64_t id) const override {
        const auto found = tracked.find(id);
        if (found == tracked.end() || found->second.object.Get() == nullptr) {
            return std::nullopt;
        }
        const auto p = found->second.object.Get()->transform().localPosition;
        return engine::Vec2{p.x, p.y};
    }
    // Goes by the entry's type alone, so it stays true even after the object has been destroyed.
    bool IsTrackedStrike(std::int64_t id) const override {
        const auto found = tracked.find(id);
        return found != tracked.end() && found->second.type == PROVINCE_OBJECT_TYPE::STRIKE;
    }
    // False means that nothing was changed because the id is unknown or its object gone. The
    // caller has to cope with that itself.
    bool SetTrackedObjectShown(std::int64_t id, bool shown) override {
        const auto found = tracked.find(id);
        if (found == tracked.end() || found->second.object.Get() == nullptr) {
            return false;
        }
        found->second.object.Get()->SetActive(shown);
        return true;
    }
    // The same offset on each call, so positions that include it can be computed in advance.
    Point RandomDelta(const Point&) const override { return delta; }
    // Shifts x by 1000 so that local and world positions cannot be mistaken for each other: (300,
    // 400) becomes (1300, 400).
    engine::Vec3 MapToWorld(engine::Vec2 local) const override { return {local.x + 1000.0f, local.y, 0.0f}; }
    engine::SceneObject* AnimContainer() const override { return container; }
    std::vector<std::int64_t>& BattleIds() override { return battleIds; }
    // Names the object after its id, "Army9" for 9, and the records of stops and clicks use that
    // name. With failCreate set it returns null and makes nothing.
    engine::SceneObject* CreateArmyObject(const ProvinceObjectView& view, engine::SceneObject* parent) override {
        if (failCreate) {
            return nullptr;
        }
        ++created;
        auto* army = engine::SceneObject::Create("Army" + std::to_string(view.id), parent);
        if (!noTimerText) {
            auto* timer = engine::SceneObject::Create("Timer", army);
            timer->AddComponent<engine::ui::Label>();
            timer->AddComponent<TextWrapper>();
        }
        return army;
    }
    // Finds the child named by CreateArmyObject, and gives null for an army made while noTimerText
    // was set.
    AbstractText* TimerText(engine::SceneObject* army) const override {
        auto* timer = army->Find("Timer");
        return timer ? timer->GetComponent<TextWrapper>() : nullptr;
    }
    void SetArmyPosition(engine::SceneObject* army, engine::Vec2 local) override {
        army->transform().localPosition = {local.x, local.y, 0.0f};
    }
    engine::Vec2 ArmyPosition(const engine::SceneObject* army) const override {
        const auto p = army->transform().localPosition;
        return {p.x, p.y};
    }
    // Keeps the layer names in call order across armies, without noting which army each was for.
    void SetArmyLayer(engine::SceneObject*, const std::string& layer) override { layers.push_back(layer); }
    void StopArmyLayers(engine::SceneObject* army, int frame) override {
        stopped.emplace_back(army->name(), frame);
    }
    // Stored under the army's name so a test can run the handler as a click. A second army with
    // the same id replaces the first one's handler.
    void SetArmyClicked(engine::SceneObject* army, std::function<void()> onClick) override {
        clicks[army->name()] = std::move(onClick);
    }

    std::vector<std::string> layers;
    std::vector<std::pair<std::string, int>> stopped;
    std::map<std::string, std::function<void()>> clicks;

    // Children of the container (marches, battles and their armies) after the frame's destroys.
    size_t Live() const { return container->children().size(); }
};

// A blank 64 by 64 picture; the name goes to the texture, so sprites made with the same name are
// told apart only by their key in the library.
inline std::shared_ptr<engine::Sprite> Frame(const std::string& name) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, name));
}

class CombatFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        CombatComponentTypes::Register();
        // Installed before any component is added below, so none of them starts out on another
        // clock.
        engine::Time::SetClock(clock);
        managers->AddComponent<QueueCoroutineManager>();
        sounds = &engine::Audio::UseSilentBackend();
        managers->AddComponent<engine::AudioSource>();
        managers->AddComponent<AudioScript>();
        library = std::make_shared<engine::TemplateLibrary>("startup");
        library->AddTemplate("ProvinceBattle", basetest::ReadTemplate("ProvinceBattle"));
        // The numbers are frame counts, and the frames are numbered from 0: battle_round_0 to
        // battle_round_5, and 0 to 3 for the other three.
        for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{
                 {"battle_round", 6}, {"battle_win", 4}, {"battle_defeat", 4}, {"battle_dead", 4}}) {
            for (int i = 0; i < count; ++i) {
                library->AddSprite(prefix + "_" + std::to_string(i), Frame(prefix));
            }
        }
        library->AddSprite("battle_bones", Frame("bones"));
    }
    void TearDown() override {
        // The runtime is shut down while the manual clock is still in place; only then is the
        // clock taken away, so it does not carry over into the next test.
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }

    void Step() {
        // The clock moves before the frame, so the frame already sees the new time.
        clock->Advance(1.0 / 60.0);
        engine::Runtime::RunFrame();
    }
    void RunSeconds(double seconds) { basetest::RunSeconds(*clock, seconds); }
    size_t PlayedCount() const { return sounds->played().size(); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::LogCapture log;
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    engine::SilentAudioBackend* sounds = nullptr;
    std::shared_ptr<engine::TemplateLibrary> library;
    FakeMap map;
    // Built from managers, so it must stay declared below it: members are initialised in the order
    // of their declaration. It exists before SetUp and thus also catches commands sent during it.
    basetest::SentCommands sent{managers};
};

// The default id of -1 finds nothing on the map unless a test tracks that very id.
inline ProvinceObject At(int x, int y, std::int64_t id = -1) {
    ProvinceObject point;
    point.position = Point(x, y);
    point.id = id;
    return point;
}

inline ProvinceObjectView Army(std::int64_t id, PROVINCE_OBJECT_TYPE type = PROVINCE_OBJECT_TYPE::ARMY) {
    ProvinceObjectView view;
    view.id = id;
    view.type = type;
    return view;
}

// A march straight along x from 0 to 400, so a progress of 0.5 lies at x 200. timeLeft is in
// milliseconds. The id becomes that of the army view, and whether the player owns the march or is
// its target is left for the caller to set.
inline ProvinceAnimation::MovingArmyAnimationView March(std::int64_t id, float progress, std::int64_t timeLeft,
                                                        PROVINCE_OBJECT_TYPE type = PROVINCE_OBJECT_TYPE::ARMY) {
    ProvinceAnimation::MovingArmyAnimationView march;
    march.startPosition = At(0, 0);
    march.targetPosition = At(400, 0);
    march.armyView = Army(id, type);
    march.movingProgress = progress;
    march.timeLeft = timeLeft;
    march.owner.userId = 77;
    return march;
}

}  // namespace combattest
