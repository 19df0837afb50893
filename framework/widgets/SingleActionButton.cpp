/*
 * Binds a single guarded action to a button and adds a click sound and a forwarded pointer-down on
 * top of the base button's event handling. SetOnClick wraps the action in a listener that logs
 * what it throws, so pointer clicks and InvokeAction share the same guard. The extra pointer-down
 * receiver is held as a raw pointer with a life token, which is checked before each use.
 */
#include "framework/widgets/SingleActionButton.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sound/AudioScript.hpp"

#include <exception>

void SingleActionButton::DescribeFields(engine::FieldList<SingleActionButton>& f) {
    f.Inherit<engine::ui::Button>();
    // A value read from a template lasts until the first SetOnClick, which overwrites it with its
    // sound argument.
    f.Field("withSound", &SingleActionButton::withSound);
}

void SingleActionButton::SetOnClick(std::function<void()> action, bool sound) {
    onClick.RemoveAllListeners();
    withSound = sound;
    if (!action) {
        return;
    }
    // A click is an entry point of the frame loop: a failing action must not take the frame down with it.
    onClick.AddListener([this, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Click on '{}' failed: {}", gameObject()->Path(), e.what()));
        } catch (...) {
            engine::Log::Error(fmt::format("Click on '{}' failed", gameObject()->Path()));
        }
    });
}

void SingleActionButton::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::ui::Image* target = image();
    if (target == nullptr) {
        target = GetComponent<engine::ui::Image>();
    }
    if (target != nullptr) {
        target->SetSprite(std::move(sprite));
    }
}

void SingleActionButton::InvokeAction() {
    onClick.Invoke();
}

void SingleActionButton::SetAdditionalHandler(engine::ui::IPointerDownHandler* handler) {
    additionalHandler_ = handler;
    auto* object = dynamic_cast<engine::Object*>(handler);
    // The shared token can still be read after the handler has died. A handler that is not an
    // engine::Object gets no token, so it must outlive this button or be cleared by passing null.
    additionalHandlerToken_ = object ? object->GetToken() : nullptr;
}

engine::ui::IPointerDownHandler* SingleActionButton::additionalHandler() const {
    if (additionalHandlerToken_ && !additionalHandlerToken_->alive) {
        return nullptr;
    }
    return additionalHandler_;
}

void SingleActionButton::PlaySound() {
    if (interactable() && withSound) {
        PlayClickSound();
    }
}

void SingleActionButton::PlayClickSound() {
    if (AudioScript::Instance != nullptr) {
        AudioScript::Instance->Play(AudioScript::Instance->ButtonClick);
    }
}

void SingleActionButton::OnPointerClick(engine::ui::PointerEventData& data) {
    Button::OnPointerClick(data);
    // Played after the base handling, so PlaySound sees withSound and the interactable switch as
    // the click left them.
    PlaySound();
}

void SingleActionButton::OnPointerDown(engine::ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (auto* handler = additionalHandler()) {
        handler->OnPointerDown(data);
    }
}
