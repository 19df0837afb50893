/*
 * When the component starts, requests the notifications and then broadcasts SCENE_LOADED, which
 * carries no payload.
 */
#include "app/scenes/SceneReadyScript.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/popups/PopupEvent.hpp"

void SceneReadyScript::Start() {
    UINotificationsManager::GetNotifications();
    Messenger<>::Broadcast(POPUP_EVENT::SCENE_LOADED);
}

ENGINE_REGISTER_COMPONENT(SceneReadyScript);
