/*
 * Chooses the answer to a closed connection by the current scene. The load scene is left alone, a
 * settled default scene goes straight to ConnectionLostDelegate, and otherwise WaitForSceneSwitch
 * lets a running load finish and then loads the default scene if it is not the current one.
 * ConnectionLostDelegate hands a view to the host's slot or, when the host's flag is clear, starts
 * the timer that ends in Reconnect.
 */
#include "framework/popups/ConnectionLossHandler.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/records/ConnectionLostView.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

void ConnectionLossHandler::Awake() {
    Messenger<>::AddListener(
        CONNECTION_EVENT::CONNECTION_CLOSED, [this] { OnConnectionClosed(); }, gameObject());
}

void ConnectionLossHandler::OnConnectionClosed() {
    if (SCENE::Current() == SCENE::LOAD_SCENE()) {
        return;
    }
    if (SCENE::Current() != SCENE::DEFAULT_SCENE() || SceneExtension::IsSceneLoadInProgress()) {
        // one wait at a time: later closes during it end on the same road
        if (!waiting_) {
            StartTask(WaitForSceneSwitch());
        }
        return;
    }
    ConnectionLostDelegate();
}

engine::Task ConnectionLossHandler::WaitForSceneSwitch() {
    waiting_ = true;
    while (SceneExtension::IsSceneLoadInProgress()) {
        co_await engine::NextFrame{};
    }
    waiting_ = false;
    // The scene may have changed during the wait, so the checks of OnConnectionClosed are made
    // again.
    if (SCENE::Current() == SCENE::LOAD_SCENE()) {
        co_return;
    }
    if (SCENE::Current() == SCENE::DEFAULT_SCENE()) {
        ConnectionLostDelegate();
        co_return;
    }
    // A Ref reads as null once the handler is destroyed, which may happen before the scene has
    // loaded.
    engine::Ref<ConnectionLossHandler> self(this);
    SceneExtension::Load(SCENE::DEFAULT_SCENE(), [self] {
        if (auto* handler = self.Get()) {
            handler->ConnectionLostDelegate();
        }
    });
}

void ConnectionLossHandler::ConnectionLostDelegate() {
    // Done before the road is chosen, so a silent retry closes the popups too.
    if (PopupManager::Instance != nullptr) {
        PopupManager::Instance->CloseAllPopups();
    }
    auto view = std::make_shared<ConnectionLostView>();
    PopupParent* host = PopupParent::Instance();
    if (host == nullptr) {
        engine::Log::Error("No popup host to show the connection-lost popup");
        return;
    }
    if (host->showConnectionLostPopup) {
        ConnectionLostParent* slot = host->connectionLostParent.Get();
        if (slot == nullptr) {
            engine::Log::Error("Popup host has no connection-lost slot");
            return;
        }
        slot->SetView(view);
        slot->SetUrl(view->prefabUrl);  // a popup already shown stays and takes the new view
        return;
    }
    if (QueueCoroutineManager::Instance == nullptr) {
        engine::Log::Error("No task manager for the reconnect countdown; reconnecting now");
        Reconnect();
        return;
    }
    engine::Ref<ConnectionLossHandler> self(this);
    QueueCoroutineManager::Instance->RunTimer(RECONNECT_TIMER, RECONNECT_DELAY_MS, gameObject(), [self] {
        if (auto* handler = self.Get()) {
            handler->Reconnect();
        }
    });
}

void ConnectionLossHandler::Reconnect() {
    if (PopupParent* host = PopupParent::Instance()) {
        // Set before the broadcast, so that if this attempt also ends in a close, the popup is
        // shown instead of another silent retry, unless the flag is cleared again.
        host->showConnectionLostPopup = true;
    }
    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
}

ENGINE_REGISTER_COMPONENT(ConnectionLossHandler);
