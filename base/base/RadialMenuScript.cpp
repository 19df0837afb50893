/*
 * Builds a fan of action buttons around a building cell and animates it open and closed. InitItems
 * creates the buttons and starts FlyOut; HideButtons starts FlyIn, which waits for FlyOut to
 * finish, pulls the buttons back and destroys the menu, after which OnDestroy reports the closing.
 * The two animations share transforms and canvasGroups, where the same index means the same
 * button, and the isShowingAnimActive flag that keeps them from moving the buttons at the same
 * time.
 */
#include "base/base/RadialMenuScript.hpp"

#include "base/base/BaseScript.hpp"
#include "base/base/BuildingActionButtonScript.hpp"
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace {

// In anchored-position units: a button closer than this to its goal counts as there. Both
// animations use it.
constexpr float ARRIVED = 1.0f;

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// One step of at most maxStep from position toward target.
engine::Vec2 MoveTowards(engine::Vec2 position, engine::Vec2 target, float maxStep) {
    const float distance = Distance(position, target);
    if (distance <= maxStep || distance == 0.0f) {
        return target;
    }
    // For example, from (0, 0) to (30, 40) the distance is 50; a step of 10 gives k = 0.2 and the
    // new position (6, 8).
    const float k = maxStep / distance;
    return {position.x + (target.x - position.x) * k, position.y + (target.y - position.y) * k};
}

}  // namespace

void RadialMenuScript::DescribeFields(engine::FieldList<RadialMenuScript>& f) {
    f.Field("buttonsContainer", &RadialMenuScript::buttonsContainer);
    f.Field("buttonPrefab", &RadialMenuScript::buttonPrefab);
    f.Field("buildingTitleText", &RadialMenuScript::buildingTitleText);
    f.Field("buildingLevelText", &RadialMenuScript::buildingLevelText);
    f.Field("buildingNameBackgroundGO", &RadialMenuScript::buildingNameBackgroundGO);
    // [{"action": 1, "sprite": "action_info"}]
    f.Custom("buttonSprites", [](RadialMenuScript& c, const boost::json::value& value,
                                 engine::FieldContext& context) {
        // The records are only gathered here; InitItems moves them into the sprites map for lookup
        // by action.
        engine::fields::ForEachRecord(value, "{action, sprite}", [&](const boost::json::object& entry) {
            BuildingActionsSprites sprite;
            engine::fields::ReadKey(entry, "action", sprite.action, context);
            engine::fields::ReadKey(entry, "sprite", sprite.sprite, context);
            c.buttonSprites.push_back(std::move(sprite));
        });
    });
    f.Field("deltaAngle", &RadialMenuScript::deltaAngle);
    f.Field("distanceFromCenter", &RadialMenuScript::distanceFromCenter);
    f.Field("speed", &RadialMenuScript::speed);
    f.Field("showDelayPerButton", &RadialMenuScript::showDelayPerButton);
}

void RadialMenuScript::Awake() {
    // its own drawing order, above the base
    auto* canvas = GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        canvas = gameObject()->AddComponent<engine::ui::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(SORTING_LAYER);
    Messenger<>::AddListener(
        POPUP_EVENT::ON_BACKGROUND_CLICKED, [this] { HideButtons(); }, gameObject());
    Messenger<>::AddListener(
        Base::BaseScript::BASE_EVENTS::BUILDING_MENU_INSTANTIATE, [this] { HideButtons(); }, gameObject());
}

void RadialMenuScript::InitItems(const BuildingCellView& view, std::function<void()> onCloseAction) {
    OnDestroyAction = std::move(onCloseAction);
    // Without a name or a positive level the title is hidden and the radius is forced to 100,
    // overriding the template's value. Otherwise the configured radius stays.
    if (view.name.empty() || view.level <= 0) {
        if (auto* background = buildingNameBackgroundGO.Get()) {
            background->SetActive(false);
        }
        distanceFromCenter = 100.0f;
    } else {
        if (auto* title = buildingTitleText.Get()) {
            title->SetText(view.name);
        }
        if (auto* level = buildingLevelText.Get()) {
            level->SetText("Уровень " + std::to_string(view.level));
        }
    }
    for (auto& entry : buttonSprites) {
        // If an action is listed twice, the later entry wins. The list is emptied afterwards, so a
        // repeated InitItems keeps the map as it is.
        sprites[entry.action] = std::move(entry.sprite);
    }
    buttonSprites.clear();
    cellId = view.cellId;

    auto* container = buttonsContainer.Get();
    // Buttons are created only in an empty container, so a second call does not duplicate them or
    // their entries in the parallel lists.
    if (container != nullptr && container->childCount() == 0 && buttonPrefab) {
        engine::Ref<engine::Component> self(this);
        for (const auto& action : view.buildingActions) {
            auto* button = engine::TemplateLoader::Instantiate(*buttonPrefab, container);
            if (button == nullptr) {
                continue;
            }
            if (auto* script = button->GetComponentInChildren<BuildingActionButtonScript>(true)) {
                // The button gets a callback that closes this menu; the Ref makes it harmless once
                // the menu is gone.
                script->InitItems(action, view.cellId, view.buildId, view.description, [self] {
                    if (auto* menu = static_cast<RadialMenuScript*>(self.Get())) {
                        menu->HideButtons();
                    }
                });
                const auto sprite = sprites.find(action.action);
                if (sprite != sprites.end() && sprite->second) {
                    if (auto* image = script->imageComponent.Get()) {
                        image->SetSprite(sprite->second);
                        image->SetNativeSize();
                    }
                } else {
                    // enum_to_string returns the given nullptr for a value that is not described,
                    // and then the number is logged instead. A missing picture does not remove the
                    // button.
                    const char* name = boost::describe::enum_to_string(action.action, nullptr);
                    engine::Log::Warning(std::string("Can`t find button sprite for action: ") +
                                         (name ? name : std::to_string(static_cast<int>(action.action))));
                }
            }
            AddTutorialMarker(*button, action.action, view.cellId);
            // Both lists grow together, even when a component is absent, because FlyOut and FlyIn
            // address a button's fade and position by one index.
            canvasGroups.emplace_back(button->GetComponent<engine::ui::CanvasGroup>());
            transforms.emplace_back(engine::ui::RectTransform::Of(button));
        }
    }
    Messenger<engine::ui::RectTransform*>::Broadcast(Base::BaseScript::BASE_EVENTS::FOLLOW_TR,
                                                     engine::ui::RectTransform::Of(gameObject()));
    // The angle of the fan comes from the number of actions in the view, while the animation runs
    // over the transforms that were created.
    StartTask(FlyOut(static_cast<int>(view.buildingActions.size())));
}

void RadialMenuScript::AddTutorialMarker(engine::SceneObject& button, BUILDING_ACTIONS action, std::int32_t cell) {
    using Tutorial::TUTOR_TYPE;
    using Tutorial::TUTORIAL_EVENT;
    TUTOR_TYPE type = TUTOR_TYPE::UNKNOWN;
    TUTORIAL_EVENT event = TUTORIAL_EVENT::NONE;
    switch (action) {
        case BUILDING_ACTIONS::INFO:
            type = TUTOR_TYPE::WALL;
            event = TUTORIAL_EVENT::ON_BUILDING_INFO_CLICKED;
            break;
        case BUILDING_ACTIONS::UPGRADE:
            type = TUTOR_TYPE::MAIN;
            event = TUTORIAL_EVENT::ON_BUILDING_UPGRADE_INFO_CLICKED;
            break;
        case BUILDING_ACTIONS::SCIENCE:
            type = TUTOR_TYPE::SCIENCE;
            event = TUTORIAL_EVENT::ON_SCIENCE_INFO_CLICKED;
            break;
        case BUILDING_ACTIONS::HERO_SKILL_UPGRADE:
            type = TUTOR_TYPE::ACADEMY;
            event = TUTORIAL_EVENT::ON_ACADEMY_INFO_CLICKED;
            break;
        default:
            // Other actions get no marker.
            return;
    }
    // on the object that carries the button, so the marker finds the control
    auto* script = button.GetComponentInChildren<BuildingActionButtonScript>(true);
    engine::SceneObject* target = script && script->buttonComponent ? script->buttonComponent->gameObject() : &button;
    auto* marker = target->AddComponent<Tutorial::TutorialComponent>();
    marker->tutorialType = type;
    marker->eventType = event;
    marker->objectId = cell;
    // The marker's type, event and cell are set before Init. It is kept in tutorialComponents
    // because FlyOut marks it ready later.
    marker->Init();
    tutorialComponents.emplace_back(marker);
}

// The first angle depends on the count, and each further button adds deltaAngle. With three
// actions and the default 30 degrees the fan starts at 2 * 22.5 - 90 = -45 and continues at -15
// and 15. A single action gets -90 degrees, which is (0, -100) at radius 100.
engine::Vec2 RadialMenuScript::ButtonTarget(int index, int actionCount) const {
    const float degrees =
        static_cast<float>(actionCount - 1) * 22.5f - 90.0f + static_cast<float>(index) * deltaAngle;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {distanceFromCenter * std::cos(radians), distanceFromCenter * std::sin(radians)};
}

void RadialMenuScript::SetAlpha(size_t index, float alpha) {
    if (index < canvasGroups.size()) {
        if (auto* group = canvasGroups[index].Get()) {
            // The callers pass distance ratios, which leave the range 0 to 1 when a button is
            // farther away than distanceFromCenter.
            group->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
        }
    }
}

engine::Task RadialMenuScript::FlyOut(int actionCount) {
    // FlyIn waits while this is set, so each path through the loop must end with every button
    // counted as arrived.
    isShowingAnimActive = true;
    const size_t count = transforms.size();
    std::vector<engine::Vec2> targets(count);
    std::vector<bool> arrived(count, false);
    for (size_t i = 0; i < count; ++i) {
        targets[i] = ButtonTarget(static_cast<int>(i), actionCount);
        SetAlpha(i, 0.0f);
    }
    const double startedAt = engine::Time::time();
    size_t arrivedCount = 0;
    while (arrivedCount < count) {
        const double elapsed = engine::Time::time() - startedAt;
        const float step = speed * static_cast<float>(engine::Time::deltaTime());
        for (size_t i = 0; i < count; ++i) {
            // Button i starts after i * showDelayPerButton seconds, so with 0.2 the third one
            // leaves at 0.4 s. The tiny tolerance keeps rounding from delaying a start by a frame.
            if (arrived[i] || elapsed + 1e-9 < static_cast<double>(i) * showDelayPerButton) {
                continue;
            }
            auto* rect = transforms[i].Get();
            // A button that no longer exists counts as arrived; otherwise the loop would never end
            // and the menu could not close.
            if (rect == nullptr) {
                arrived[i] = true;
                ++arrivedCount;
                continue;
            }
            const engine::Vec2 position = MoveTowards(rect->anchoredPosition(), targets[i], step);
            const float distance = Distance(position, targets[i]);
            if (distance < ARRIVED) {
                rect->SetAnchoredPosition(targets[i]);
                SetAlpha(i, 1.0f);
                arrived[i] = true;
                ++arrivedCount;
            } else {
                rect->SetAnchoredPosition(position);
                // Opacity grows as the button nears its place: 25 units short of a radius of 100
                // gives 0.75.
                SetAlpha(i, 1.0f - distance / distanceFromCenter);
            }
        }
        if (arrivedCount < count) {
            co_await engine::NextFrame{};
        }
    }
    // Cleared before the short wait, so a pending close need not sit through it.
    isShowingAnimActive = false;
    co_await engine::WaitSeconds{0.1};
    for (const auto& marker : tutorialComponents) {
        if (auto* m = marker.Get()) {
            // The marker's own object is assigned before it is declared ready, and markers
            // destroyed in the meantime are skipped.
            m->clonePrefabGO = m->gameObject();
            m->SetComponentReady();
        }
    }
}

void RadialMenuScript::HideButtons() {
    // With no buttons there is nothing to animate, so the menu is destroyed at once.
    if (transforms.empty()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    StartTask(FlyIn());
}

engine::Task RadialMenuScript::FlyIn() {
    // A close requested during the opening is held back until all buttons have arrived.
    while (isShowingAnimActive) {
        co_await engine::NextFrame{};
    }
    const engine::Vec2 centre{0.0f, 0.0f};
    while (true) {
        const float step = speed * static_cast<float>(engine::Time::deltaTime());
        // The first button's distance sets the fade of all buttons and the end of the loop. This
        // works because the buttons start from the same radius and move at the same speed: at 200
        // units per second, 100 units take about half a second. If the first button is gone the
        // distance stays 0 and the loop ends after one pass.
        float firstDistance = 0.0f;
        for (size_t i = 0; i < transforms.size(); ++i) {
            if (auto* rect = transforms[i].Get()) {
                const engine::Vec2 position = MoveTowards(rect->anchoredPosition(), centre, step);
                rect->SetAnchoredPosition(position);
                if (i == 0) {
                    firstDistance = Distance(position, centre);
                }
            }
        }
        for (size_t i = 0; i < transforms.size(); ++i) {
            SetAlpha(i, firstDistance / distanceFromCenter);
        }
        if (firstDistance < ARRIVED) {
            break;
        }
        co_await engine::NextFrame{};
    }
    for (auto& rect : transforms) {
        if (auto* r = rect.Get()) {
            r->SetAnchoredPosition(centre);
        }
    }
    engine::Object::Destroy(gameObject());
}

void RadialMenuScript::OnDestroy() {
    if (!OnDestroyAction) {
        return;
    }
    // The action is taken out of the member before it runs, so a nested call finds nothing and it
    // runs at most once.
    auto action = std::move(OnDestroyAction);
    OnDestroyAction = nullptr;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Radial menu close action failed: ") + e.what());
    }
}
