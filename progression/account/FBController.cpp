/*
 * Carries a social sign-in from start to account binding in a chain of callbacks. Awake readies
 * the service, Login asks for the permissions, OnLogin checks what was granted and requests the
 * profile, and OnProfile passes the id, email and name to UserBuffer. The callbacks that need the
 * controller hold an engine::Ref instead of a bare pointer, so an answer that arrives after the
 * object is gone is dropped. The service is fetched anew in each step and may be null.
 */
#include "progression/account/FBController.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/services/PlatformServices.hpp"
#include "progression/account/SocailsEvent.hpp"

#include <algorithm>

using engine::social::GraphResult;
using engine::social::LoginResult;

void FBController::Awake() {
    engine::social::SocialService* social = engine::PlatformServices::Social();
    if (social == nullptr) {
        engine::Log::Warning("FBController: no social service on this platform");
        return;
    }
    // The service can outlive this component, so an already initialised one is only activated and
    // Init is not called a second time.
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    engine::Ref<FBController> self(this);
    social->Init(
        [] {
            auto* service = engine::PlatformServices::Social();
            if (service != nullptr && service->IsInitialized()) {
                service->ActivateApp();
            } else {
                engine::Log::Error("Failed to initialize the social network SDK");
            }
        },
        [self](bool gameShown) {
            if (auto* controller = self.Get()) {
                // The service reports whether the game is visible, and the flag stores the
                // opposite: gameShown false gives covered_ true.
                controller->covered_ = !gameShown;
            }
        });
}

void FBController::Login() {
    engine::social::SocialService* social = engine::PlatformServices::Social();
    if (social == nullptr) {
        engine::Log::Warning("FBController: no social service to sign in with");
        return;
    }
    engine::Ref<FBController> self(this);
    social->LogInWithReadPermissions(perms, [self](const LoginResult& result) {
        if (auto* controller = self.Get()) {
            controller->OnLogin(result);
        }
    });
}

void FBController::OnLogin(const LoginResult& result) {
    engine::social::SocialService* social = engine::PlatformServices::Social();
    const auto token = social != nullptr ? social->CurrentAccessToken() : std::nullopt;
    // The outcome is judged by the service's login state and token, not by the result argument, so
    // a failed sign-in that leaves no token ends here just as a cancelled one does. The token
    // check must precede the permission lookups, which dereference it.
    if (social == nullptr || !social->IsLoggedIn() || !token) {
        engine::Log::Info("User cancelled login");
        return;
    }
    (void)result;
    const auto granted = [&](const char* permission) {
        return std::find(token->permissions.begin(), token->permissions.end(), permission) !=
               token->permissions.end();
    };
    // The profile permission is required, and without it neither the event nor the request is
    // sent. The email permission is optional and only changes the fields asked for below.
    if (!granted("public_profile")) {
        return;
    }
    // Goes out before the profile request, so that SocialsManager has switched the connection-lost
    // popup off by the time BindUser is called.
    Messenger<>::Broadcast(SOCAILS_EVENT::TRY_BIND_SOCIAL);
    const std::string query = granted("email") ? "/me?fields=email,name,id" : "/me?fields=name,id";
    engine::Ref<FBController> self(this);
    social->API(query, engine::social::HttpMethod::GET, [self](const GraphResult& profile) {
        if (auto* controller = self.Get()) {
            controller->OnProfile(profile);
        }
    });
}

void FBController::OnProfile(const GraphResult& profile) {
    // our social service attaches no picture to data results: the profile must carry at least its id
    const auto id = profile.result.find("id");
    // The end test comes before the read of id->second, which would be invalid for a profile
    // without an id. An id that is present but empty is refused as well.
    if (!profile.error.empty() || id == profile.result.end() || id->second.empty()) {
        engine::Log::Warning("FBController: the profile came back without an id or with an error; not bound");
        return;
    }
    const auto email = profile.result.find("email");
    const auto name = profile.result.find("name");
    // A missing email is sent as "unknown" and a missing name as an empty string, so a user who
    // withheld the email can still be bound by id.
    UserBuffer::BindUser(BIND_TYPE::FB, email != profile.result.end() ? email->second : "unknown",
                         name != profile.result.end() ? name->second : std::string(), id->second);
}

void FBController::Logout() {
    if (auto* social = engine::PlatformServices::Social(); social != nullptr && social->IsLoggedIn()) {
        social->LogOut();
    }
}

bool FBController::isLoggedIn() const {
    auto* social = engine::PlatformServices::Social();
    return social != nullptr && social->IsLoggedIn();
}
