/*
 * Notes at the press whether the object's Selectable was interactable and lets the click play the
 * shared sound only then; without a Selectable or a player the click stays silent.
 */
#include "framework/sound/ClickSoundScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "framework/sound/AudioScript.hpp"

void ClickSoundScript::OnPointerDown(engine::ui::PointerEventData&) {
    const auto* button = GetComponent<engine::ui::Selectable>();
    onPointerDownBtnInteractable = button != nullptr && button->interactable();
}

void ClickSoundScript::OnPointerClick(engine::ui::PointerEventData&) {
    if (AudioScript::Instance != nullptr && onPointerDownBtnInteractable) {
        AudioScript::Instance->Play(AudioScript::Instance->ButtonClick);
    }
}
