#pragma once
// Gives a plain UI button the click sound: it sounds when the button was interactable at the press, whatever
// happened to the switch before the release.
#include "engine/runtime/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

class ClickSoundScript : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerClickHandler {
public:
    bool onPointerDownBtnInteractable = false;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};
