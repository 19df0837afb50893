#pragma once
// The button of the whole interface: one action bound through SetOnClick, the shared click sound after it,
// and an optional second receiver of its pointer-down events. The action runs inside a guard: what it
// throws is logged and the game goes on.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Button.hpp"

#include <functional>
#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class SingleActionButton : public engine::ui::Button {
public:
    bool withSound = true;

    // Replaces every click listener by action (none: no action); sets withSound either way.
    void SetOnClick(std::function<void()> action, bool withSound = true);
    // The sprite of the button's image.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // Runs the click listeners now, as a click would, without sound and whatever the interactable state.
    void InvokeAction();
    // Also receives this button's pointer-down events; a component handler counts as gone once destroyed.
    void SetAdditionalHandler(engine::ui::IPointerDownHandler* handler);
    engine::ui::IPointerDownHandler* additionalHandler() const;

    // The click sound, when the player exists, the button's own interactable switch is on and withSound is
    // set.
    void PlaySound();
    // The click sound for a control of another kind.
    static void PlayClickSound();

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;

    static void DescribeFields(engine::FieldList<SingleActionButton>& f);

private:
    engine::ui::IPointerDownHandler* additionalHandler_ = nullptr;
    std::shared_ptr<engine::LifeToken> additionalHandlerToken_;
};
