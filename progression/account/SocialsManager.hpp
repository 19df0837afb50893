#pragma once
// The social binding's manager, for the process (a later instance destroys its own object). A sign-in
// arms the silent reconnect (the next lost link reconnects after a second instead of showing the popup);
// the server's BIND_USER disarms it; CHANGED_ACCOUNT (the profile belongs to another account) reconnects.
#include "core/state/BindType.hpp"
#include "engine/runtime/Component.hpp"
#include "progression/account/SocialControllerIF.hpp"

#include <string>
#include <vector>

class FBController;

class SocialsManager : public engine::Component {
public:
    static inline SocialsManager* Instance = nullptr;

    std::vector<SocialControllerIF*> controllers;
    FBController* FB = nullptr;

    ~SocialsManager() override;
    void Awake() override;

    void Login(BIND_TYPE type);
    bool IsLoggedIn(BIND_TYPE type) const;
    // Signs out of every network of another type.
    void SetBindType(BIND_TYPE type);

    std::string TypeName() const override { return "SocialsManager"; }
};
