/*
 * Keeps one manager alive across scenes and routes sign-in calls to the controller of the
 * requested network. It also switches the connection-lost popup off while an account is being
 * bound and on again at BIND_USER, and asks for a new connection when the account changes.
 */
#include "progression/account/SocialsManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/PopupParent.hpp"
#include "progression/account/FBController.hpp"
#include "progression/account/SocailsEvent.hpp"

namespace {

void SetShowConnectionLostPopup(bool show) {
    // Without a popup host there is no flag to set, and the request is dropped.
    if (PopupParent* host = PopupParent::Instance()) {
        host->showConnectionLostPopup = show;
    }
}

}  // namespace

SocialsManager::~SocialsManager() {
    // A duplicate destroyed by Awake also ends up here, and it must not clear the pointer to the
    // manager that stays.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SocialsManager::Awake() {
    // The check precedes the listeners, so a duplicate never subscribes and events are not handled
    // twice.
    if (Instance != nullptr) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Messenger<>::AddListener(
        SOCAILS_EVENT::TRY_BIND_SOCIAL, [] { SetShowConnectionLostPopup(false); }, gameObject());
    Messenger<>::AddListener(
        USER_COMMAND::BIND_USER, [] { SetShowConnectionLostPopup(true); }, gameObject());
    Messenger<>::AddListener(
        USER_COMMAND::CHANGED_ACCOUNT, [] { Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION); },
        gameObject());
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    FB = gameObject()->GetComponent<FBController>();
    if (FB != nullptr) {
        controllers.push_back(FB);
    }
}

void SocialsManager::Login(BIND_TYPE type) {
    for (SocialControllerIF* controller : controllers) {
        if (controller->GetBindType() == type) {
            controller->Login();
        }
    }
}

bool SocialsManager::IsLoggedIn(BIND_TYPE type) const {
    for (const SocialControllerIF* controller : controllers) {
        if (controller->GetBindType() == type) {
            return controller->isLoggedIn();
        }
    }
    // A network without a controller counts as not logged in.
    return false;
}

void SocialsManager::SetBindType(BIND_TYPE type) {
    // Signs out of the other networks only; signing in to the chosen one is left to Login.
    for (SocialControllerIF* controller : controllers) {
        if (controller->GetBindType() != type) {
            controller->Logout();
        }
    }
}
