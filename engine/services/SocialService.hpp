#pragma once
// The social network's sign-in service: sign in with read permissions, the profile request, sign out.
// The access token is the player's secret: never logged or stored in clear.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::social {

struct AccessToken {
    // The social network's account id.
    std::string userId;
    std::string tokenString;
    std::vector<std::string> permissions;
};

struct LoginResult {
    // None when the player cancelled or the sign-in failed.
    std::optional<AccessToken> accessToken;
    bool cancelled = false;
    std::string error;
};

// The answer to a profile request: the requested entries, or an error text.
struct GraphResult {
    std::string error;
    std::map<std::string, std::string> result;
};

enum class HttpMethod { GET = 0, POST = 1 };

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once the service is ready (or failed: IsInitialized() tells); onVisibility gets
    // false while the service's own screens cover the game and true when the game shows again.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool gameShown)> onVisibility) = 0;
    // The app-start event.
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> onResult) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    // "/me?fields=name,id"
    virtual void API(const std::string& query, HttpMethod method,
                     std::function<void(const GraphResult&)> onResult) = 0;
};

}  // namespace engine::social
