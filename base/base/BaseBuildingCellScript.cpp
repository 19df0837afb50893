/*
 * Keeps one building cell in step with the views it is given. InitItems loads the picture, stores
 * the view and passes a known state to ApplyState, which swaps the state's scene object or
 * switches a shared sprite animation. buildingState holds the current object with its state, and
 * animType the animation last switched on; both are compared with the next state to decide what
 * stays. Taps go through OnCellClicked, which opens the radial menu unless a construction site is
 * about to end, an update is awaited or a menu is already open.
 */
#include "base/base/BaseBuildingCellScript.hpp"

#include "base/base/BaseMiningAnimationScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "base/base/BuildAnimationScript.hpp"
#include "base/base/BuildAnimationView.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/base/MiningAnimationView.hpp"
#include "base/base/RadialMenuScript.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

#include <fmt/format.h>

#include <exception>

namespace Base {

namespace {

// Below this much time left, ApplyState replaces a site; taps need more than this. At exactly 100
// the site is kept but taps are refused.
constexpr std::int64_t TAP_CUTOFF_MS = 100;

// An enum read from data can hold any number, so the range is tested. This relies on UNKNOWN being
// the lowest value and SPECIAL the highest; a state added outside them would be rejected.
bool KnownState(CELL_STATE state) {
    const auto value = static_cast<int>(state);
    return value >= static_cast<int>(CELL_STATE::UNKNOWN) && value <= static_cast<int>(CELL_STATE::SPECIAL);
}

// The ambient animation a state keeps running; UNKNOWN for states without one.
BASE_ANIM_TYPE AnimationOf(CELL_STATE state) {
    switch (state) {
        case CELL_STATE::WAREHOUSE:
            return BASE_ANIM_TYPE::CHICKEN;
        // Only the front half of the wall pair is named here; the code that shows and hides wall
        // units adds WALL_UNITS_BACK itself.
        case CELL_STATE::WALL:
            return BASE_ANIM_TYPE::WALL_UNITS_FRONT;
        case CELL_STATE::HERO_TRAINING:
            return BASE_ANIM_TYPE::HERO_TRAINING;
        case CELL_STATE::SCIENCE_UPGRADE:
            return BASE_ANIM_TYPE::SCIENCE_UPGRADE;
        case CELL_STATE::ARMY_TRAINING:
            return BASE_ANIM_TYPE::ARMY_TRAINING;
        default:
            return BASE_ANIM_TYPE::UNKNOWN;
    }
}

// The record nested in a state's JSON text; none (logged) when the text does not decode.
template <class T>
std::shared_ptr<T> DecodeState(const BuildingStateView& state) {
    // True for an empty text as well as for one of blanks only, so neither reaches the decoder.
    if (state.stateJson.find_first_not_of(" \t\r\n") == std::string::npos) {
        engine::Log::Warning(fmt::format("Cell {}: state {} has no state record", state.cellId,
                                         static_cast<int>(state.currentState)));
        return nullptr;
    }
    // A decoding error stops here: the caller gets null and carries on without the details of the
    // state.
    try {
        return JsonHelper::ToObject<T>(state.stateJson);
    } catch (const std::exception& e) {
        engine::Log::Warning(fmt::format("Cell {}: state {} does not decode ({}): {}", state.cellId,
                                         static_cast<int>(state.currentState), e.what(), state.stateJson));
        return nullptr;
    }
}

}  // namespace

void BaseBuildingCellScript::DescribeFields(engine::FieldList<BaseBuildingCellScript>& f) {
    f.Field("imageComponent", &BaseBuildingCellScript::imageComponent);
    f.Field("button", &BaseBuildingCellScript::button);
}

void BaseBuildingCellScript::Awake() {
    if (button.Get() == nullptr) {
        button = GetComponent<SingleActionButton>();
    }
    if (auto* b = button.Get()) {
        b->SetOnClick([this] { OnCellClicked(); }, true);
    }
}

void BaseBuildingCellScript::InitItems(const BuildingCellView& view) {
    // Compared with the previous view, so currentView may be replaced only after this block. An
    // unchanged address does not load the picture again.
    if (!currentView || currentView->url != view.url) {
        if (!view.url.empty() && imageComponent.Get() != nullptr) {
            // The callback holds a Ref to the picture, so a load that finishes after the picture
            // is gone does nothing. The tutorial marker is readied only after the picture has its
            // native size.
            engine::Ref<ComponentSpriteScript> picture = imageComponent;
            imageComponent.Get()->SetUrl(view.url, [picture] {
                if (auto* image = picture.Get(); image != nullptr && image->GetSprite()) {
                    image->SetNativeSize();
                    if (auto* marker = image->GetComponent<Tutorial::TutorialComponent>()) {
                        marker->Init();
                        marker->SetComponentReady();
                    }
                }
            });
        }
    }
    // Stored before ApplyState, which reads the state record and the cell id from currentView.
    currentView = view;
    // A new view ends the wait that blocks taps in CanShowBuildingActions.
    waitBuildUpdate = false;
    // A view without a state changes no state object or animation; what ran before goes on.
    if (!view.state) {
        return;
    }
    const CELL_STATE state = view.state->currentState;
    if (!KnownState(state)) {
        // a state from a newer server: keep what the cell shows
        engine::Log::Warning("Unknown cell state " + std::to_string(static_cast<int>(state)) + " for cell " +
                             std::to_string(view.cellId));
        return;
    }
    ApplyState(state);
}

// Stops the cell's last animation unless the new state uses the same one. With CHICKEN running,
// another WAREHOUSE view returns early and does not interrupt it, while IDLE switches it off.
void BaseBuildingCellScript::SwitchOffAnimation(CELL_STATE state) {
    if (animType == BASE_ANIM_TYPE::UNKNOWN) {
        return;
    }
    const BASE_ANIM_TYPE kept = AnimationOf(state);
    if (kept != BASE_ANIM_TYPE::UNKNOWN && kept == animType) {
        return;
    }
    ShowSpriteAnimation(animType, false);
    // animType records only the front units, so the back units started with them have to be
    // stopped here too.
    if (animType == BASE_ANIM_TYPE::WALL_UNITS_FRONT) {
        ShowSpriteAnimation(BASE_ANIM_TYPE::WALL_UNITS_BACK, false);
    }
}

// Requires currentView to hold a state; InitItems checks this before the call.
void BaseBuildingCellScript::ApplyState(CELL_STATE state) {
    auto* old = buildingState.second.Get();
    // On an unchanged state the object is kept, so repeated views do not restart it.
    if (buildingState.first != state) {
        // a construction site plays its own end and removes itself
        if (old != nullptr && buildingState.first != CELL_STATE::UPGRADE) {
            engine::Object::Destroy(old);
        }
        // States that own no scene object stay at this EMPTY pair, and their animation is tracked
        // by animType alone.
        buildingState = {CELL_STATE::EMPTY, nullptr};
    }
    SwitchOffAnimation(state);
    const BuildingStateView& stateView = *currentView->state;
    switch (state) {
        case CELL_STATE::IDLE:
            buildingState = {state, StateObject(state, 0)};
            break;
        case CELL_STATE::UPGRADE: {
            std::optional<BuildAnimationView> view;
            if (auto decoded = DecodeState<BuildAnimationView>(stateView)) {
                view = *decoded;
            }
            // Still UPGRADE only if the previous state was UPGRADE too, because any change was
            // reset to EMPTY above.
            auto* site = buildingState.first == CELL_STATE::UPGRADE ? buildingState.second.Get() : nullptr;
            auto* script = site ? site->GetComponentInChildren<BuildAnimationScript>() : nullptr;
            // A site with 5000 left is reused and given the new view; one with 50 left is replaced
            // by a new site. A site without a script is kept.
            if (site == nullptr || (script != nullptr && script->GetTimeLeft() < TAP_CUTOFF_MS)) {
                // the old site, about to finish, ends on its own
                site = NewStateObject(state, 0);
                script = site ? site->GetComponentInChildren<BuildAnimationScript>() : nullptr;
            }
            buildingState = {state, site};
            // a site left without its view never counts down: it must not hold the cell's taps
            buildAnimScript = view ? script : nullptr;
            if (script != nullptr && view) {
                // Guards against the countdown ending after the cell is gone. The cast back is
                // valid because the Ref was made from this very cell.
                engine::Ref<engine::Component> self(this);
                script->InitItems(stateView, view, [self] {
                    if (auto* cell = static_cast<BaseBuildingCellScript*>(self.Get())) {
                        cell->SetWaitUpdate();
                    }
                });
            }
            break;
        }
        case CELL_STATE::MINING: {
            auto mining = DecodeState<MiningAnimationView>(stateView);
            // The mining type selects the template, with -1 when the record did not decode.
            // StateObject uses the index only if it has to create a site.
            const int index = mining ? static_cast<int>(mining->type) : -1;
            buildingState = {state, StateObject(state, index)};
            auto* site = buildingState.second.Get();
            // a state text that does not decode leaves the site as it was
            auto* miner =
                site && mining ? site->GetComponentInChildren<BaseMiningAnimationScript>() : nullptr;
            if (miner != nullptr) {
                miner->InitItems(currentView->cellId, mining->canCollect, mining->full);
            }
            break;
        }
        case CELL_STATE::WAREHOUSE:
        case CELL_STATE::HERO_TRAINING:
        case CELL_STATE::SCIENCE_UPGRADE:
        case CELL_STATE::ARMY_TRAINING:
            // Recorded so that SwitchOffAnimation can stop this animation when a later state does
            // not use it.
            animType = AnimationOf(state);
            ShowSpriteAnimation(animType, true);
            break;
        case CELL_STATE::WALL:
            animType = BASE_ANIM_TYPE::WALL_UNITS_FRONT;
            ShowSpriteAnimation(BASE_ANIM_TYPE::WALL_UNITS_FRONT, true);
            ShowSpriteAnimation(BASE_ANIM_TYPE::WALL_UNITS_BACK, true);
            break;
        default:
            break;
    }
}

// Reuses the object of the same state while it is alive; if it has been destroyed meanwhile, a new
// one is made.
engine::SceneObject* BaseBuildingCellScript::StateObject(CELL_STATE state, int index) {
    if (buildingState.first == state) {
        if (auto* live = buildingState.second.Get()) {
            return live;
        }
    }
    return NewStateObject(state, index);
}

// Gives null without an owner or a template for the state, so callers must cope with a state that
// has no object.
engine::SceneObject* BaseBuildingCellScript::NewStateObject(CELL_STATE state, int index) {
    if (owner == nullptr) {
        return nullptr;
    }
    auto prefab = owner->GetAnimationPrefab(state, index);
    if (!prefab) {
        return nullptr;
    }
    // The object hangs under the picture when there is one, otherwise under the cell itself.
    engine::SceneObject* parent = imageComponent.Get() ? imageComponent.Get()->gameObject() : gameObject();
    return engine::TemplateLoader::Instantiate(*prefab, parent);
}

// While a site is tracked, its time left alone decides: 5000 allows the menu, 100 does not.
// waitBuildUpdate counts only when there is no site.
bool BaseBuildingCellScript::CanShowBuildingActions() const {
    if (const auto* site = buildAnimScript.Get()) {
        return site->GetTimeLeft() > TAP_CUTOFF_MS;
    }
    return !waitBuildUpdate;
}

void BaseBuildingCellScript::OnCellClicked() {
    // A live menu blocks a second one, and a cell without actions ignores the tap entirely.
    if (!CanShowBuildingActions() || menu.Get() != nullptr || !currentView ||
        currentView->buildingActions.empty()) {
        return;
    }
    // Sent before the new menu is created, so whatever listeners do in response cannot affect it.
    Messenger<>::Broadcast(BaseScript::BASE_EVENTS::BUILDING_MENU_INSTANTIATE);
    if (owner != nullptr && owner->buildingActionsMenuPrefab) {
        engine::SceneObject* parent =
            imageComponent.Get() ? imageComponent.Get()->gameObject() : gameObject();
        if (auto* opened = engine::TemplateLoader::Instantiate(*owner->buildingActionsMenuPrefab, parent)) {
            menu = opened;
            if (auto* radial = opened->GetComponentInChildren<RadialMenuScript>()) {
                engine::Ref<engine::Component> self(this);
                // Clearing menu lets the next tap open it again; the Ref covers a cell that went
                // away before its menu.
                radial->InitItems(*currentView, [self] {
                    if (auto* cell = static_cast<BaseBuildingCellScript*>(self.Get())) {
                        cell->menu = nullptr;
                    }
                });
            }
        }
    }
    // This and the request below are sent even if no menu could be created.
    StatActionStatic::Send(STAT_ACTION::CHAMOMILE);
    BuildingBuffer::OnCellClicked(currentView->cellId);
}

// Only the type is passed on, not the cell, so the switch is not tied to this cell. Without a
// controller the call does nothing.
void BaseBuildingCellScript::ShowSpriteAnimation(BASE_ANIM_TYPE type, bool show) {
    auto* controller = BaseSpriteAnimationsController::instance;
    if (controller == nullptr) {
        return;
    }
    if (show) {
        controller->EnableAnimations(type);
    } else {
        controller->DisableAnimations(type);
    }
}

}  // namespace Base
