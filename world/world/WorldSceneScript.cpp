/*
 * Turns a world reply into drawn provinces and turns taps on them into settling, entering or an
 * explanation. Awake subscribes and asks for the world; the reply reaches InitItems, which draws
 * the chain at once or starts LevelUpAnimation to play the move step by step. Both ways lead to
 * ReadySignal, which broadcasts SCENE_LOADED after a delay. Tap actions come from
 * GetProvinceClickAction, and a settle request comes back through SettleResult. Provinces are
 * looked up by chain index, while settling uses provinceId, and the two must not be mixed.
 */
#include "world/world/WorldSceneScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/WorldCommand.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "world/world/WorldBuffer.hpp"
#include "world/world/WorldProvinceInfoView.hpp"
#include "world/world/WorldProvinceScript.hpp"

#include <algorithm>

namespace World {

// provInspector is read record by record and appended in list order, which decides the winner if
// an id occurs twice.
void WorldSceneScript::DescribeFields(engine::FieldList<WorldSceneScript>& f) {
    // [{"id": 0, "script": "#Provinces/P0"}]
    f.Custom("provInspector", [](WorldSceneScript& c, const boost::json::value& value,
                                 engine::FieldContext& context) {
        engine::fields::ForEachRecord(value, "{id, script}", [&](const boost::json::object& entry) {
            ProvinceEntry province;
            engine::fields::ReadKey(entry, "id", province.id, context);
            engine::fields::ReadKey(entry, "script", province.script, context);
            c.provInspector.push_back(std::move(province));
        });
    });
    f.Field("infoText", &WorldSceneScript::infoText)
        .Field("passedMaterial", &WorldSceneScript::passedMaterial)
        .Field("activeMaterial", &WorldSceneScript::activeMaterial)
        .Field("notAvailableMaterial", &WorldSceneScript::notAvailableMaterial)
        .Field("passedColor", &WorldSceneScript::passedColor)
        .Field("activeColor", &WorldSceneScript::activeColor)
        .Field("unavailableColor", &WorldSceneScript::unavailableColor)
        .Field("unknownColor", &WorldSceneScript::unknownColor)
        .Field("environmentSound", &WorldSceneScript::environmentSound);
}

// Only the first live instance goes on; a second one returns before it subscribes or sends a
// request, so replies are not handled twice.
void WorldSceneScript::Awake() {
    if (instance != nullptr && instance != this) {
        return;
    }
    instance = this;
    for (auto& entry : provInspector) {
        // Assignment lets a later entry replace an earlier one with the same id. The id has to be
        // a chain index, because ProvinceAt looks it up as one.
        provinces[entry.id] = entry.script;
    }
    provInspector.clear();
    Messenger<std::shared_ptr<WorldView>>::AddListener(
        WORLD_COMMAND::GET_WORLD,
        [this](const std::shared_ptr<WorldView>& view) {
            if (view) {
                InitItems(*view);
            } else {
                engine::Log::Error("Null view!");
                // A missing view draws nothing, but the ready signal still goes out so that
                // whoever waits for SCENE_LOADED is not left hanging.
                StartReadySignal();
            }
        },
        gameObject());
    Messenger<bool>::AddListener(
        WORLD_COMMAND::SETTLE, [this](bool result) { SettleResult(result); }, gameObject());
    // Sent after both listeners are in place, so that even an immediate reply finds its handler.
    WorldBuffer::GetWorld();
    if (environmentSound && AudioScript::Instance != nullptr) {
        AudioScript::Instance->PlayLoop(environmentSound);
    }
}

void WorldSceneScript::Start() {
    if (instance != this || started_) {
        return;
    }
    started_ = true;
    UINotificationsManager::GetNotifications();
}

// A duplicate that is destroyed must not clear the pointer to the instance in use.
void WorldSceneScript::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// An index without an entry and an entry whose reference gives null are treated alike. One view
// can ask for the same index several times during the animation, hence the list of indexes already
// logged.
WorldProvinceScript* WorldSceneScript::ProvinceAt(std::int32_t index) {
    const auto found = provinces.find(index);
    if (found != provinces.end() && found->second.Get() != nullptr) {
        return found->second.Get();
    }
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), index) == reportedMissing_.end()) {
        reportedMissing_.push_back(index);
        engine::Log::Error("No province sprite in the scene for chain index " + std::to_string(index));
    }
    return nullptr;
}

// Draws the half-open range from startIndex up to endIndex with the look and action of each
// record's own status. An endIndex of 0 is an empty range, not the whole chain: only a negative
// one means that. With 6 provinces, (2, 9) draws 2 to 5 and (-1, 6) draws all six.
void WorldSceneScript::DefaultInit(const WorldView& view, std::int32_t startIndex, std::int32_t endIndex) {
    const auto count = static_cast<std::int32_t>(view.provinces.size());
    const std::int32_t end = endIndex < 0 ? count : std::min(endIndex, count);
    for (std::int32_t i = std::max(startIndex, 0); i < end; ++i) {
        const auto& record = view.provinces[static_cast<size_t>(i)];
        if (auto* province = ProvinceAt(i)) {
            province->InitItems(record, GetProvinceMaterial(record.provinceStatus),
                                GetProvinceClickAction(record), GetProvinceColor(record.provinceStatus), true);
        }
    }
}

void WorldSceneScript::DrawAs(const WorldView& view, std::int32_t index, WORLD_PROVINCE_STATUS shownStatus,
                              const std::shared_ptr<engine::Material>& material, engine::Color color,
                              std::function<void()> action) {
    if (index < 0 || index >= static_cast<std::int32_t>(view.provinces.size())) {
        return;
    }
    if (auto* province = ProvinceAt(index)) {
        // The status is changed on a copy, so the view keeps the real one for later steps.
        WorldProvinceView shown = view.provinces[static_cast<size_t>(index)];
        shown.provinceStatus = shownStatus;
        province->InitItems(shown, material, std::move(action), color, true);
    }
}

// Keeps a copy of the view for IsProvinceActive, then chooses between the animated and the plain
// drawing. The animation needs a province after the previous one: with 6 provinces, a previous
// index of 4 qualifies and 5 does not, since 5 + 1 is not below 6.
void WorldSceneScript::InitItems(const WorldView& view) {
    currentView = view;
    reportedMissing_.clear();
    const auto count = static_cast<std::int32_t>(view.provinces.size());
    const std::int32_t previous = view.previousProvinceIndex;
    if (view.reSettleFromLevelUp && previous >= 0 && previous + 1 < count) {
        // The move ends at the first AVAILABLE province, or right after the previous one if the
        // chain has none.
        std::int32_t available = previous + 1;
        for (std::int32_t i = 0; i < count; ++i) {
            if (view.provinces[static_cast<size_t>(i)].provinceStatus == WORLD_PROVINCE_STATUS::AVAILABLE) {
                available = i;
                break;
            }
        }
        // Provinces from the first closed one on take no part in the move and are drawn at once.
        // For four PASSED, one AVAILABLE and one NOT_AVAILABLE with previous 2, available is 4 and
        // firstClosed is 5. If nothing is closed, -1 makes DefaultInit draw from 0, and the
        // animation then draws its own provinces over that.
        std::int32_t firstClosed = -1;
        for (std::int32_t i = previous; i < count; ++i) {
            const auto status = view.provinces[static_cast<size_t>(i)].provinceStatus;
            if (status == WORLD_PROVINCE_STATUS::NOT_AVAILABLE || status == WORLD_PROVINCE_STATUS::UNKNOWN) {
                firstClosed = i;
                break;
            }
        }
        DefaultInit(view, firstClosed, count);
        // The animation runs once per component; a later level-up view only sends the ready
        // signal, so two runs never redraw the same provinces against each other.
        if (!levelUpStarted_) {
            levelUpStarted_ = true;
            worldAnimationCoroutine = StartTask(LevelUpAnimation(view, available));
        } else {
            StartReadySignal();
        }
    } else {
        if (view.reSettleFromLevelUp) {
            engine::Log::Warning("Level-up resettlement from chain index " + std::to_string(previous) +
                                 " of " + std::to_string(count) + ": drawn without the animation");
        }
        DefaultInit(view, 0, -1);
        StartReadySignal();
    }
    // Independent of how the chain was drawn, so the portal notice is queued after either branch.
    if (view.reSettleFromPortal) {
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE,
                                                          std::make_shared<WorldProvinceInfoView>(true));
    }
}

void WorldSceneScript::StartReadySignal() {
    StartTask(ReadySignal());
}

// The delay counts from the call, and each call starts a task of its own.
engine::Task WorldSceneScript::ReadySignal() {
    co_await engine::WaitSeconds{READY_DELAY_SECONDS};
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
}

// Replays the move from the previous province to the available one by drawing statuses that differ
// from the records. The view is taken by value because the task outlives the call that started it,
// and a reference could dangle after the first wait. With previous 2 and available 4, province 2
// starts as ACTIVE and 3 and 4 as NOT_AVAILABLE; then 2 becomes PASSED and 3 ACTIVE, and finally 3
// becomes PASSED and 4 AVAILABLE.
engine::Task WorldSceneScript::LevelUpAnimation(WorldView view, std::int32_t available) {
    const std::int32_t previous = view.previousProvinceIndex;
    // Provinces before the previous one already have their final look; with previous 0 this range
    // is empty.
    DefaultInit(view, 0, previous);
    if (available > 0) {
        // Null actions block taps on the provinces taking part, so nobody can settle or enter
        // halfway through the move.
        DrawAs(view, previous, WORLD_PROVINCE_STATUS::ACTIVE, activeMaterial, activeColor, nullptr);
        for (std::int32_t i = previous + 1; i <= available; ++i) {
            DrawAs(view, i, WORLD_PROVINCE_STATUS::NOT_AVAILABLE, notAvailableMaterial, unavailableColor, nullptr);
        }
    }
    co_await engine::EndOfFrame{};
    // Started here and not awaited, so SCENE_LOADED goes out about one second into the two-second
    // pause, before the first flag moves.
    StartReadySignal();
    co_await engine::WaitSeconds{2.0};
    for (std::int32_t i = previous; i < available; ++i) {
        if (auto* province = ProvinceAt(i)) {
            // The flag has to finish its switch before the province is redrawn as PASSED, since
            // that redraw sets the flag up again.
            co_await province->ShowPassedAnimation();
        }
        co_await engine::WaitSeconds{0.2};
        DrawAs(view, i, WORLD_PROVINCE_STATUS::PASSED, passedMaterial, passedColor, nullptr);
        const std::int32_t next = i + 1;
        if (next >= static_cast<std::int32_t>(view.provinces.size())) {
            break;
        }
        const auto& record = view.provinces[static_cast<size_t>(next)];
        const bool last = next == available;
        // Intermediate provinces pass through ACTIVE, which gives them a flag to switch in the
        // next round. The last one becomes AVAILABLE and alone gets a tap action, taken from its
        // real record.
        DrawAs(view, next, last ? WORLD_PROVINCE_STATUS::AVAILABLE : WORLD_PROVINCE_STATUS::ACTIVE, activeMaterial,
               activeColor, last ? GetProvinceClickAction(record) : nullptr);
    }
    co_await engine::WaitSeconds{2.0};
}

// UNKNOWN shares the material of NOT_AVAILABLE; only the color tells the two apart.
std::shared_ptr<engine::Material> WorldSceneScript::GetProvinceMaterial(WORLD_PROVINCE_STATUS status) const {
    switch (status) {
        case WORLD_PROVINCE_STATUS::PASSED:
            return passedMaterial;
        case WORLD_PROVINCE_STATUS::AVAILABLE:
        case WORLD_PROVINCE_STATUS::ACTIVE:
            return activeMaterial;
        default:
            return notAvailableMaterial;
    }
}

engine::Color WorldSceneScript::GetProvinceColor(WORLD_PROVINCE_STATUS status) const {
    switch (status) {
        case WORLD_PROVINCE_STATUS::PASSED:
            return passedColor;
        case WORLD_PROVINCE_STATUS::AVAILABLE:
        case WORLD_PROVINCE_STATUS::ACTIVE:
            return activeColor;
        case WORLD_PROVINCE_STATUS::NOT_AVAILABLE:
            return unavailableColor;
        case WORLD_PROVINCE_STATUS::UNKNOWN:
            return unknownColor;
    }
    // Reached only by a value outside the enum, as the switch covers every named status.
    return engine::Color::White();
}

// Actions hold a Ref and check it on each tap, so a tap after the scene object is gone does
// nothing. They copy the id, name or level they need, because the record may not live as long as
// the action. UNKNOWN gives no action, which blocks taps.
std::function<void()> WorldSceneScript::GetProvinceClickAction(const WorldProvinceView& view) {
    engine::Ref<WorldSceneScript> self(this);
    switch (view.provinceStatus) {
        case WORLD_PROVINCE_STATUS::PASSED:
            return [self] {
                if (auto* scene = self.Get()) {
                    scene->ShowInfoText(WORLD_PROVINCE_STATUS::PASSED);
                }
            };
        case WORLD_PROVINCE_STATUS::AVAILABLE:
            return [self, id = view.provinceId] {
                if (auto* scene = self.Get()) {
                    scene->SettleToProvince(id);
                }
            };
        case WORLD_PROVINCE_STATUS::ACTIVE:
            return [self] {
                if (auto* scene = self.Get()) {
                    scene->EnterProvince();
                }
            };
        case WORLD_PROVINCE_STATUS::NOT_AVAILABLE:
            return [name = view.provinceName, level = view.requieredTownHallLevel] {
                Messenger<std::shared_ptr<PopupView>>::Broadcast(
                    POPUP_EVENT::ADD_POPUP_TO_QUEUE, std::make_shared<WorldProvinceInfoView>(name, level));
            };
        default:
            return nullptr;
    }
}

// Answers from the last view received, not from what the animation shows. An id that is not in the
// chain, or a call before the first view, gives false.
bool WorldSceneScript::IsProvinceActive(std::int32_t id) const {
    if (!currentView) {
        return false;
    }
    for (const auto& province : currentView->provinces) {
        if (province.provinceId == id) {
            return province.provinceStatus == WORLD_PROVINCE_STATUS::ACTIVE;
        }
    }
    return false;
}

// The reply carries only a bool, so the id is stored before the request goes out for SettleResult
// to use.
void WorldSceneScript::SettleToProvince(std::int32_t id) {
    trySettleId = id;
    WorldBuffer::Settle(id);
}

// A refused settle still enters if the last view already has that province as ACTIVE.
void WorldSceneScript::SettleResult(bool result) {
    if (result || IsProvinceActive(trySettleId)) {
        EnterProvince();
    }
}

// Reached from a tap on the ACTIVE province and from a settle reply. leaving_ is not reset
// afterwards, so one component loads the province scene at most once.
void WorldSceneScript::EnterProvince() {
    // a second reply or tap while the switch runs must not queue the province scene again
    if (leaving_) {
        return;
    }
    leaving_ = true;
    SceneExtension::Load(SCENE::PROVINCE());
}

void WorldSceneScript::ShowInfoText(WORLD_PROVINCE_STATUS status) {
    auto* text = infoText.Get();
    if (text == nullptr || status != WORLD_PROVINCE_STATUS::PASSED) {
        return;
    }
    text->SetText(LocalizationHelper::GetLocalizedText("WORLD_PROVINCE_PASSED"));
    // The earlier timer is stopped so that it cannot wipe the new text. With taps at 0 and 0.4
    // seconds the text stays until 0.9; the first timer would have cleared it at 0.5.
    StopTask(infoTextTask_);
    infoTextTask_ = StartTask(ClearInfoText());
}

engine::Task WorldSceneScript::ClearInfoText() {
    co_await engine::WaitSeconds{INFO_TEXT_SECONDS};
    // The text is looked up again after the wait, as it may have gone in the meantime.
    if (auto* text = infoText.Get()) {
        text->SetText("");
    }
}

}  // namespace World
