/*
 * Controls the base scene: it numbers the building cells, asks for the base's data and passes the
 * answers on to the cells. Awake claims the shared instance, fills the cell and template maps and
 * subscribes to the messages; Start then sends the requests, so the listeners are in place before
 * an answer can come. Whole-base and single-cell views both end in the cell's InitItems, found by
 * cellId. Collection results go either to the resource counters or to a fading text message.
 */
#include "base/base/BaseScript.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/base/ResourcesGroupCanvasScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/WorldCommand.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/DataScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <algorithm>

namespace Base {

void BaseScript::DescribeFields(engine::FieldList<BaseScript>& f) {
    f.Field("buildingCellsParent", &BaseScript::buildingCellsParent);
    // [{"state": 2, "prefabs": ["template:BaseIdle"]}]
    f.Custom("animationsInspector", [](BaseScript& c, const boost::json::value& value,
                                       engine::FieldContext& context) {
        // Records are only gathered here; Awake moves them into the lookup map, so they have to be
        // read before it runs.
        engine::fields::ForEachRecord(value, "{state, prefabs}", [&](const boost::json::object& entry) {
            AnimationPrefabs prefabs;
            engine::fields::ReadKey(entry, "state", prefabs.state, context);
            engine::fields::ReadKey(entry, "prefabs", prefabs.prefabs, context);
            c.animationsInspector.push_back(std::move(prefabs));
        });
    });
    f.Field("buildingActionsMenuPrefab", &BaseScript::buildingActionsMenuPrefab);
    f.Field("provinceSceneButton", &BaseScript::provinceSceneButton);
    f.Field("midInfoText", &BaseScript::midInfoText);
    f.Field("resourcesGroupCanvas", &BaseScript::resourcesGroupCanvas);
    f.Field("animTime", &BaseScript::animTime);
    f.Field("enabledDelay", &BaseScript::enabledDelay);
    f.Field("environmentSound", &BaseScript::environmentSound);
}

// Only the first controller sets itself up. A second one leaves here without cells or listeners,
// and Start turns it away too.
void BaseScript::Awake() {
    if (instance != nullptr) {
        return;
    }
    instance = this;
    if (auto* parent = buildingCellsParent.Get()) {
        std::int32_t id = 0;
        for (auto* child : parent->children()) {
            auto* cell = child->GetComponent<BaseBuildingCellScript>();
            if (cell != nullptr) {
                cell->owner = this;
                cell->cellId = id;
                cells[id] = cell;
            }
            // The id is the child's position under the parent and counts children without a cell
            // script too: cell, decoration, cell gives ids 0 and 2. Reordering or inserting
            // children therefore changes which view a cell receives.
            ++id;
        }
    }
    for (auto& entry : animationsInspector) {
        // When a state is listed twice, the later entry replaces the earlier one.
        animationPrefabs[entry.state] = std::move(entry.prefabs);
    }
    animationsInspector.clear();
    // Takes the second child of this object's parent, so the order of the siblings matters here.
    if (auto* parent = gameObject()->parent(); parent != nullptr && parent->children().size() > 1) {
        animatedTransform = parent->children()[1];
    }
    Messenger<std::shared_ptr<BaseView>>::AddListener(
        BUILDING_COMMAND::BASE, [this](const std::shared_ptr<BaseView>& view) { InitItems(view); },
        gameObject());
    Messenger<std::shared_ptr<BuildingCellView>>::AddListener(
        BUILDING_COMMAND::UPDATE_BUILDING_INFO,
        [this](const std::shared_ptr<BuildingCellView>& view) { UpdateBuildingInfo(view); }, gameObject());
    Messenger<bool>::AddListener(
        WORLD_COMMAND::IS_USER_IN_SANDBOX, [this](bool sandbox) { UserInSandbox(sandbox); }, gameObject());
    Messenger<std::shared_ptr<UI::CollectResourcesResultView>>::AddListener(
        BUILDING_COMMAND::COLLECT_RESOURCES,
        [this](const std::shared_ptr<UI::CollectResourcesResultView>& result) {
            OnTryResourcesCollect(result);
        },
        gameObject());
    if (environmentSound && AudioScript::Instance != nullptr) {
        AudioScript::Instance->PlayLoop(environmentSound);
    }
}

void BaseScript::Start() {
    if (instance != this || started_) {
        return;
    }
    started_ = true;
    WarmUpInput();
    BuildingBuffer::GetUserBase();
    // through the generic sender: the world feature builds on this library, not the other way round
    BufferExtension::Send(COMMAND_FAMILY::WORLD, WORLD_COMMAND::IS_USER_IN_SANDBOX);
    UINotificationsManager::GetNotifications();
}

// Sends enter, submit, down and up to a button that exists only for this call and has no action
// attached here.
void BaseScript::WarmUpInput() {
    auto* warmUp = gameObject()->AddComponent<engine::ui::Button>();
    engine::ui::PointerEventData data;
    engine::ui::EventSystem::Execute(gameObject(), data, &engine::ui::IPointerEnterHandler::OnPointerEnter);
    // The template arguments are spelled out because OnSubmit takes the base event type while data
    // is a pointer event.
    engine::ui::EventSystem::Execute<engine::ui::ISubmitHandler, engine::ui::BaseEventData>(
        gameObject(), data, &engine::ui::ISubmitHandler::OnSubmit);
    engine::ui::EventSystem::Execute(gameObject(), data, &engine::ui::IPointerDownHandler::OnPointerDown);
    engine::ui::EventSystem::Execute(gameObject(), data, &engine::ui::IPointerUpHandler::OnPointerUp);
    engine::Object::Destroy(warmUp);
}

void BaseScript::OnDestroy() {
    // A second controller being destroyed must not clear the pointer to the active one.
    if (instance == this) {
        instance = nullptr;
    }
}

// A view for an unknown cell is logged and skipped, and the remaining cells are still filled. A
// null view returns before anything is reported as loaded.
void BaseScript::InitItems(const std::shared_ptr<BaseView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    for (const auto& cellView : view->cellViews) {
        auto found = cells.find(cellView.cellId);
        if (found == cells.end() || found->second == nullptr) {
            engine::Log::Error("Can`t find cell with id: " + std::to_string(cellView.cellId));
            continue;
        }
        found->second->InitItems(cellView);
    }
    StartTask(ReportLoaded());
    DataScript::LobbyLoaded();
}

void BaseScript::UpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& view) {
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    auto found = cells.find(view->cellId);
    if (found != cells.end() && found->second != nullptr) {
        found->second->InitItems(*view);
    }
}

// The button follows each answer, but the scene changes only on a later one. A call that finds
// firstInit set clears it and stays here, even when sandbox is true; a following true loads the
// world scene.
void BaseScript::UserInSandbox(bool sandbox) {
    if (auto* button = provinceSceneButton.Get()) {
        button->SetInteractable(!sandbox);
    }
    const bool first = firstInit;
    firstInit = false;
    if (sandbox && !first) {
        SceneExtension::Load(SCENE::WORLD());
    }
}

void BaseScript::OnTryResourcesCollect(const std::shared_ptr<UI::CollectResourcesResultView>& result) {
    if (!result) {
        return;
    }
    if (!result->result) {
        // A message already on screen runs to its end, so repeated failed taps do not restart its
        // fade.
        if (!infoCrt.IsRunning()) {
            infoCrt = StartTask(ShowInfo(engine::Localization::Instance().Translate(CANT_COLLECT_KEY)));
        }
        return;
    }
    auto found = cells.find(result->cellId);
    if (found == cells.end() || found->second == nullptr) {
        engine::Log::Error("Can`t get cell script: " + std::to_string(result->cellId));
        return;
    }
    auto* object = resourcesGroupCanvas.Get();
    if (auto* counters =
            object != nullptr ? object->GetComponentInChildren<ResourcesGroupCanvasScript>() : nullptr) {
        counters->ShowCollectResourcesAnimation(*result, *found->second);
    }
}

// Fades the text in over animTime, holds it for enabledDelay and fades it out over animTime again.
// The text is taken by value because the task goes on after the caller has returned.
engine::Task BaseScript::ShowInfo(std::string text) {
    auto* label = midInfoText.Get();
    if (label == nullptr) {
        co_return;
    }
    label->SetText(text);
    // Opacity comes from elapsed real time, so neither frame rate nor time scale alters the fade:
    // with animTime 0.5, 0.1 seconds in gives 0.2.
    const auto alphaOf = [this](double startedAt) {
        return static_cast<float>((engine::Time::realtimeSinceStartup() - startedAt) / animTime);
    };
    const auto setAlpha = [this](float alpha) {
        // The label is looked up on each step because it may be gone after a wait.
        if (auto* l = midInfoText.Get()) {
            auto color = l->color();
            color.a = std::clamp(alpha, 0.0f, 1.0f);
            l->SetColor(color);
        }
    };
    double startedAt = engine::Time::realtimeSinceStartup();
    for (float alpha = 0.0f; alpha < 1.0f; alpha = alphaOf(startedAt)) {
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing its last value, so full opacity is set here, as zero is after
    // the fade-out.
    setAlpha(1.0f);
    co_await engine::WaitSecondsRealtime{enabledDelay};
    // The clock restarts for the fade-out; measured from the old start, the text would vanish at
    // once.
    startedAt = engine::Time::realtimeSinceStartup();
    for (float alpha = 1.0f; alpha > 0.0f; alpha = 1.0f - alphaOf(startedAt)) {
        setAlpha(alpha);
        co_await engine::NextFrame{};
    }
    setAlpha(0.0f);
}

// An unknown state or an index outside its list gives null: with two templates, 0 and 1 are valid
// and 2 is not.
std::shared_ptr<engine::Template> BaseScript::GetAnimationPrefab(CELL_STATE state, int index) const {
    auto found = animationPrefabs.find(state);
    if (found == animationPrefabs.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size()) {
        return nullptr;
    }
    return found->second[static_cast<std::size_t>(index)];
}

// Announces the scene one second of game time after a view was applied; InitItems does not wait
// for it.
engine::Task BaseScript::ReportLoaded() {
    co_await engine::WaitSeconds{1.0};
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
}

}  // namespace Base
