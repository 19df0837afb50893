/*
 * Carries the popup from its buttons to its own removal through messages. The reconnect button
 * broadcasts CREATE_CONNECTION, a later LOGIN_SUCCESS leads to requestBase, and the answer reaches
 * OnBase, which ends in ClosePopup. Each service is tested before its call and skipped when empty.
 * listenBase is read only in Awake, so it has to be installed before the popup is created.
 */
#include "framework/popups/ConnectionLostPopupScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/state/StatActionStatic.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/platform/Application.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/popups/PopupParent.hpp"

#include <boost/json/array.hpp>

ConnectionLostPopupScript::Services& ConnectionLostPopupScript::services() {
    // Created on the first call and shared by all popups of this type, so what is installed once
    // serves later popups too.
    static Services instance;
    return instance;
}

void ConnectionLostPopupScript::Awake() {
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [this] { OnLoginSuccess(); }, gameObject());
    if (services().listenBase) {
        services().listenBase(gameObject(), [this](bool hasBase) { OnBase(hasBase); });
    }
}

void ConnectionLostPopupScript::Update() {
    // stays over whatever the scene puts in the host after it
    engine::SceneObject* parent = gameObject()->parent();
    // With 4 children the last index is 3: a popup at index 2 is moved, one at 3 is left alone.
    if (parent != nullptr &&
        gameObject()->GetSiblingIndex() != static_cast<int>(parent->children().size()) - 1) {
        gameObject()->SetAsLastSibling();
    }
}

void ConnectionLostPopupScript::InitItems(const std::shared_ptr<ConnectionLostView>& view) {
    currentView = view;
    if (auto* button = closeButton.Get()) {
        button->SetOnClick([] { engine::Application::Quit(); });
    }
    if (auto* button = reconnectButton.Get()) {
        button->SetOnClick([] { Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION); });
    }
}

void ConnectionLostPopupScript::OnLoginSuccess() {
    if (services().requestBase) {
        services().requestBase();
    }
}

void ConnectionLostPopupScript::OnBase(bool hasBase) {
    // An answer without a base keeps the popup open, waiting for a later one.
    if (!hasBase) {
        return;
    }
    if (services().requestScreenData) {
        services().requestScreenData();
    }
    ClosePopup();
}

void ConnectionLostPopupScript::ClosePopup() {
    PopupParent* host = PopupParent::Current();
    ConnectionLostParent* slot = host ? host->connectionLostParent.Get() : nullptr;
    if (slot == nullptr) {
        // Without a slot there is no view to report or clear, so the popup removes its own object.
        engine::Object::Destroy(gameObject());
        return;
    }
    // The type is read from View, so this comes before View is cleared; a second call then finds
    // it null and sends nothing.
    if (slot->View) {
        StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::POPUP_CLOSED,
                               boost::json::array{static_cast<int>(slot->View->type)});
    }
    slot->DestroyPrefab();
    slot->View = nullptr;
}

void ConnectionLostPopupScript::DescribeFields(engine::FieldList<ConnectionLostPopupScript>& f) {
    f.Field("closeButton", &ConnectionLostPopupScript::closeButton)
        .Field("reconnectButton", &ConnectionLostPopupScript::reconnectButton);
}

ENGINE_REGISTER_COMPONENT(ConnectionLostPopupScript);
