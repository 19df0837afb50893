#pragma once
// The local social network: one scripted account, the permissions the player grants, and scripted
// failures (initialisation, cancelled or failed sign-in, a profile error). Answers come in a later frame.
#include "engine/services/LaterFrame.hpp"
#include "engine/services/SocialService.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::social {

class SandboxSocial final : public SocialService {
public:
    enum class LoginOutcome { SUCCESS = 0, CANCEL = 1, ERROR = 2 };

    struct Account {
        std::string id = "1000001";
        std::string name = "Sandbox Player";
        std::string email = "player@sandbox.invalid";
        std::string token = "sandbox-access-token";
    };

    SandboxSocial();
    ~SandboxSocial() override;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool gameShown)> onVisibility) override;
    void ActivateApp() override { ++appActivations_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> onResult) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
    void API(const std::string& query, HttpMethod method,
             std::function<void(const GraphResult&)> onResult) override;

    // Script.
    void SetAccount(Account account) { account_ = std::move(account); }
    void SetInitFails(bool fails) { initFails_ = fails; }
    void SetNextLogin(LoginOutcome outcome) { nextLogin_ = outcome; }
    // The permissions the player grants out of those asked for; none: all of them.
    void SetGrantedPermissions(std::optional<std::vector<std::string>> granted) {
        granted_ = std::move(granted);
    }
    void SetProfileError(std::string error) { profileError_ = std::move(error); }
    // As if the service's own screen opened (false) or closed (true).
    void ShowGame(bool shown);

    int appActivations() const { return appActivations_; }
    const std::vector<std::string>& lastAskedPermissions() const { return asked_; }
    const std::vector<std::string>& queries() const { return queries_; }

private:
    bool initialized_ = false;
    bool initFails_ = false;
    int appActivations_ = 0;
    Account account_;
    LoginOutcome nextLogin_ = LoginOutcome::SUCCESS;
    std::optional<std::vector<std::string>> granted_;
    std::string profileError_;
    std::optional<AccessToken> token_;
    std::function<void(bool)> onVisibility_;
    std::vector<std::string> asked_;
    std::vector<std::string> queries_;
    LaterFrame later_;
};

}  // namespace engine::social
