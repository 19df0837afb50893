#pragma once
// Two buttons that act as a switch: the chosen one is made non-interactable, which marks the side, and the
// other one interactable again.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"

#include <functional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class SwitchUpperButtonsGroup : public engine::Component {
public:
    enum class ACTIVE_BUTTON { LEFT = 0, RIGHT = 1 };

    engine::Ref<engine::ui::Button> leftBtn;
    engine::Ref<engine::ui::Button> rightBtn;
    engine::Ref<engine::ui::Label> leftBtnText;
    engine::Ref<engine::ui::Label> rightBtnText;
    std::function<void()> leftBtnClickAction;
    std::function<void()> rightBtnClickAction;

    void Awake() override;

    // Stores both actions and both labels; with enableRightButton the right side is chosen (its action
    // does not run).
    void InitButtons(std::function<void()> leftBtnAction, std::function<void()> rightBtnAction,
                     const std::string& leftText, const std::string& rightText, bool enableRightButton);
    // Chooses a side without running its action, when that button is interactable now.
    void SetActiveButton(ACTIVE_BUTTON btn);

    static void DescribeFields(engine::FieldList<SwitchUpperButtonsGroup>& f);

private:
    void Press(ACTIVE_BUTTON side, bool byClick);
};
