/*
 * Keeps two buttons in opposite interactable states and runs the action of the side the player
 * clicks. Clicks, InitButtons and SetActiveButton all end in Press, whose byClick flag decides
 * whether the side's action runs. The actions are plain members read at the time of the press, so
 * InitButtons may be called before or after Awake and may be called again to replace them.
 */
#include "framework/widgets/SwitchUpperButtonsGroup.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

#include <exception>

void SwitchUpperButtonsGroup::DescribeFields(engine::FieldList<SwitchUpperButtonsGroup>& f) {
    f.Field("leftBtn", &SwitchUpperButtonsGroup::leftBtn)
        .Field("rightBtn", &SwitchUpperButtonsGroup::rightBtn);
    f.Field("leftBtnText", &SwitchUpperButtonsGroup::leftBtnText);
    f.Field("rightBtnText", &SwitchUpperButtonsGroup::rightBtnText);
}

void SwitchUpperButtonsGroup::Awake() {
    if (auto* left = leftBtn.Get()) {
        left->onClick = [this] { Press(ACTIVE_BUTTON::LEFT, true); };
    }
    if (auto* right = rightBtn.Get()) {
        right->onClick = [this] { Press(ACTIVE_BUTTON::RIGHT, true); };
    }
}

void SwitchUpperButtonsGroup::InitButtons(std::function<void()> leftBtnAction,
                                          std::function<void()> rightBtnAction, const std::string& leftText,
                                          const std::string& rightText, bool enableRightButton) {
    leftBtnClickAction = std::move(leftBtnAction);
    rightBtnClickAction = std::move(rightBtnAction);
    if (auto* label = leftBtnText.Get()) {
        label->SetText(leftText);
    }
    if (auto* label = rightBtnText.Get()) {
        label->SetText(rightText);
    }
    // Without this flag no side is chosen here, and both buttons keep the interactable state they
    // had.
    if (enableRightButton) {
        Press(ACTIVE_BUTTON::RIGHT, false);
    }
}

void SwitchUpperButtonsGroup::SetActiveButton(ACTIVE_BUTTON btn) {
    engine::ui::Button* button = nullptr;
    if (btn == ACTIVE_BUTTON::LEFT) {
        button = leftBtn.Get();
    } else if (btn == ACTIVE_BUTTON::RIGHT) {
        button = rightBtn.Get();
    }
    // The side already chosen is non-interactable, so choosing it again does nothing. A missing
    // button is ignored too.
    if (button != nullptr && button->interactable()) {
        Press(btn, false);
    }
}

void SwitchUpperButtonsGroup::Press(ACTIVE_BUTTON side, bool byClick) {
    const bool left = side == ACTIVE_BUTTON::LEFT;
    engine::ui::Button* chosen = left ? leftBtn.Get() : rightBtn.Get();
    engine::ui::Button* other = left ? rightBtn.Get() : leftBtn.Get();
    // Switched off before the action runs, so the action already finds its own side marked. The
    // other side is still in its old state at that point.
    if (chosen != nullptr) {
        chosen->SetInteractable(false);
    }
    const auto& action = left ? leftBtnClickAction : rightBtnClickAction;
    if (byClick && action) {
        // Copied: the action may rebind the switch.
        auto run = action;
        try {
            run();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Click on '{}' failed: {}",
                                           chosen ? chosen->gameObject()->Path() : "?", e.what()));
        } catch (...) {
            engine::Log::Error(
                fmt::format("Click on '{}' failed", chosen ? chosen->gameObject()->Path() : "?"));
        }
    }
    // Reached also after a failed action, because both catches fall through to here. A LEFT click
    // therefore ends with left off and right on whether or not its action threw.
    if (other != nullptr) {
        other->SetInteractable(true);
    }
}
