#pragma once
// The row of tab buttons at the top of a tabbed window: keeps the active tab, styles it (text colour,
// taller, not clickable) and runs the action bound to each tab. The first selection made when the row is
// created plays no click sound.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class PopupTabGroupScript : public engine::Component {
public:
    // One tab, as a component on the tab's object.
    class TabButton : public engine::Component {
    public:
        engine::Ref<engine::ui::Label> textComponent;
        engine::Color activeTextColor = engine::Color::White();
        engine::Color inactiveTextColor = engine::Color::White();
        engine::Ref<SingleActionButton> buttonComponent;
        std::int32_t actionId = 0;
        engine::Ref<engine::ui::RectTransform> mainRT;

        std::string TypeName() const override { return "PopupTabGroupScript::TabButton"; }
        static void DescribeFields(engine::FieldList<TabButton>& f);
    };

    static constexpr float DEFAULT_HEIGHT = 110.5f;
    static constexpr float ACTIVE_HEIGHT = 114.0f;
    static constexpr float ACTIVE_EXTRA_HEIGHT = 3.5f;

    // The tabs as the template sets them; moved into `buttons` when the row is initialised.
    std::vector<engine::Ref<TabButton>> buttonInspector;
    std::map<std::int32_t, engine::Ref<TabButton>> buttons;
    bool inited = false;
    bool actionsAdded = false;
    float yDefaultSize = DEFAULT_HEIGHT;
    float yActiveSize = ACTIVE_HEIGHT;
    bool blockFirstClickSound = true;

    void Awake() override;

    // Binds each tab id to its action, then, when enableId is not -1, makes that tab active.
    void SetOnTabClickedActions(const std::map<std::int32_t, std::function<void()>>& actions,
                                std::int32_t enableId, bool invoke);
    void SetOnTabClickedAction(std::int32_t id, std::function<void()> action);
    // Makes a tab active, running its action (invoke) or only styling it.
    void SetButtonActive(std::int32_t id, bool invoke);
    // Shows or hides one tab, or all when id is negative.
    void SetButtonGOActive(std::int32_t id, bool active);
    std::int32_t GetActiveId() const { return activeId; }
    std::int32_t GetPreviousId() const { return previousId; }

    std::string TypeName() const override { return "PopupTabGroupScript"; }
    static void DescribeFields(engine::FieldList<PopupTabGroupScript>& f);

private:
    void Init();
    void Style(std::int32_t id);

    std::int32_t activeId = -1;
    std::int32_t previousId = -1;
};
