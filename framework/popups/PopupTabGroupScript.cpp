/*
 * Runs a row of tabs in which one tab is active. Init turns the template's list into a map by
 * action id, and binding an action calls it first if Awake has not run yet. A click and
 * SetButtonActive with invoke both pass through the lambda built in SetOnTabClickedAction, which
 * plays the sound, runs the action and then restyles the row.
 */
#include "framework/popups/PopupTabGroupScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void PopupTabGroupScript::TabButton::DescribeFields(engine::FieldList<TabButton>& f) {
    f.Field("textComponent", &TabButton::textComponent)
        .Field("activeTextColor", &TabButton::activeTextColor)
        .Field("inactiveTextColor", &TabButton::inactiveTextColor)
        .Field("buttonComponent", &TabButton::buttonComponent)
        .Field("actionId", &TabButton::actionId)
        .Field("mainRT", &TabButton::mainRT);
}

void PopupTabGroupScript::Awake() {
    // When actions were bound before Awake, the row is already set up and the default choice of
    // tab 0 is skipped, leaving the selection to the binder.
    if (!inited) {
        Init();
        SetButtonActive(0, true);
    }
}

void PopupTabGroupScript::Init() {
    for (const auto& tab : buttonInspector) {
        if (tab) {
            // If two tabs share an actionId, the later one replaces the earlier.
            buttons[tab->actionId] = tab;
        }
    }
    // Read before the list is cleared below. A first tab 120 high gives 120 and 123.5; without one
    // the default heights stay.
    if (!buttonInspector.empty() && buttonInspector.front() && buttonInspector.front()->mainRT) {
        yDefaultSize = buttonInspector.front()->mainRT->rect().height;
        yActiveSize = yDefaultSize + ACTIVE_EXTRA_HEIGHT;
    }
    buttonInspector.clear();
    inited = true;
}

void PopupTabGroupScript::SetOnTabClickedActions(const std::map<std::int32_t, std::function<void()>>& actions,
                                                 std::int32_t enableId, bool invoke) {
    for (const auto& [id, action] : actions) {
        SetOnTabClickedAction(id, action);
    }
    // Stays true once set, even if a later call passes an empty map.
    actionsAdded = actionsAdded || !actions.empty();
    if (enableId != -1) {
        SetButtonActive(enableId, invoke);
    }
}

void PopupTabGroupScript::SetOnTabClickedAction(std::int32_t id, std::function<void()> action) {
    if (!inited) {
        Init();
    }
    const auto it = buttons.find(id);
    if (it == buttons.end() || !it->second || !it->second->buttonComponent) {
        return;
    }
    engine::Ref<PopupTabGroupScript> self(this);
    engine::Ref<SingleActionButton> button = it->second->buttonComponent;
    // the sound is the row's to play: the first selection is silent
    it->second->buttonComponent->SetOnClick(
        [self, button, id, action = std::move(action)] {
            PopupTabGroupScript* group = self.Get();
            if (group == nullptr) {
                return;
            }
            if (!group->blockFirstClickSound && button) {
                button->withSound = true;
                button->PlaySound();
                button->withSound = false;
            }
            group->blockFirstClickSound = false;
            // The ids change around the action: with tab 0 active and tab 2 clicked, the action
            // still sees 0 as both active and previous, and afterwards active is 2 and previous 0.
            group->previousId = group->activeId;
            if (action) {
                action();
            }
            // The action may have destroyed the row, for instance by closing its popup, so the
            // reference is checked again before group is used.
            if (self) {
                group->Style(id);
                group->activeId = id;
            }
        },
        false);
}

void PopupTabGroupScript::SetButtonActive(std::int32_t id, bool invoke) {
    const auto it = buttons.find(id);
    if (it == buttons.end() || !it->second) {
        return;
    }
    previousId = activeId;
    if (invoke && it->second->buttonComponent && it->second->buttonComponent->onClick) {
        it->second->buttonComponent->InvokeAction();
    } else {
        Style(id);
    }
    activeId = id;
}

void PopupTabGroupScript::SetButtonGOActive(std::int32_t id, bool active) {
    for (const auto& [tabId, tab] : buttons) {
        // Only visibility changes; a hidden tab that was active keeps its active id.
        if (tab && (id < 0 || tabId == id)) {
            tab->gameObject()->SetActive(active);
        }
    }
}

// Goes over the whole row, so the tab that was active gets its normal colour, height and
// clickability back. An id that matches no tab leaves them all inactive.
void PopupTabGroupScript::Style(std::int32_t id) {
    for (const auto& [tabId, tab] : buttons) {
        if (!tab) {
            continue;
        }
        const bool active = tabId == id;
        if (tab->textComponent) {
            tab->textComponent->SetColor(active ? tab->activeTextColor : tab->inactiveTextColor);
        }
        if (tab->buttonComponent) {
            tab->buttonComponent->SetInteractable(!active);
        }
        if (tab->mainRT) {
            tab->mainRT->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::VERTICAL,
                                                   active ? yActiveSize : yDefaultSize);
        }
    }
}

void PopupTabGroupScript::DescribeFields(engine::FieldList<PopupTabGroupScript>& f) {
    // Only the list is described; the map is built from it in Init.
    f.Field("buttonInspector", &PopupTabGroupScript::buttonInspector);
}

ENGINE_REGISTER_COMPONENT(PopupTabGroupScript);
ENGINE_REGISTER_COMPONENT_AS(PopupTabGroupScript::TabButton, "PopupTabGroupScript::TabButton");
