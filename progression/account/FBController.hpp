#pragma once
// The social network's sign-in: read permissions, the profile, and USER BIND_USER with it. The access
// token never leaves the social service.
#include "progression/account/SocialControllerIF.hpp"
#include "engine/runtime/Component.hpp"

#include <string>
#include <vector>

namespace engine::social {
struct LoginResult;
struct GraphResult;
}  // namespace engine::social

class FBController : public engine::Component, public SocialControllerIF {
public:
    std::vector<std::string> perms{"public_profile", "email"};

    void Awake() override;

    BIND_TYPE GetBindType() const override { return BIND_TYPE::FB; }
    void Login() override;
    void Logout() override;
    bool isLoggedIn() const override;

    // Whether the social service's own screens cover the game.
    bool coveredBySocialScreen() const { return covered_; }

    std::string TypeName() const override { return "FBController"; }

private:
    void OnLogin(const engine::social::LoginResult& result);
    void OnProfile(const engine::social::GraphResult& result);

    bool covered_ = false;
};
