/*
 * Plays a social network with one scripted account. Init, sign-in and profile queries each post
 * their answer to a later frame, and most of the script's settings are read only when that answer
 * runs. A successful sign-in stores the token that later queries check and whose permissions limit
 * what they return. LogOut and ShowGame act at once.
 */
#include "engine/services/SandboxSocial.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

namespace engine::social {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// "/me?fields=email,name,id" -> the path and the asked fields.
std::pair<std::string, std::vector<std::string>> SplitQuery(const std::string& query) {
    const auto mark = query.find('?');
    // Without a question mark the position is npos, so the whole query becomes the path and the
    // field list stays empty.
    const std::string path = query.substr(0, mark);
    std::vector<std::string> fields;
    if (mark != std::string::npos) {
        const std::string parameters = query.substr(mark + 1);
        const std::string prefix = "fields=";
        if (parameters.rfind(prefix, 0) == 0) {
            std::stringstream list(parameters.substr(prefix.size()));
            for (std::string field; std::getline(list, field, ',');) {
                fields.push_back(field);
            }
        }
    }
    return {path, fields};
}

}  // namespace

SandboxSocial::SandboxSocial() = default;

SandboxSocial::~SandboxSocial() = default;

void SandboxSocial::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) {
    onVisibility_ = std::move(onVisibility);
    later_.Post([this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback runs, so the client can ask IsInitialized inside it; the
        // callback runs after a scripted failure too.
        initialized_ = !initFails_;
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

void SandboxSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const LoginResult&)> onResult) {
    asked_ = permissions;
    const LoginOutcome outcome = nextLogin_;
    // A scripted outcome serves one sign-in: it is taken at the call, not at the answer, and the
    // next attempt succeeds again unless scripted anew.
    nextLogin_ = LoginOutcome::SUCCESS;
    later_.Post([this, permissions, outcome, onResult = std::move(onResult)] {
        LoginResult result;
        if (!initialized_) {
            result.error = "The social service is not initialised";
        } else if (outcome == LoginOutcome::CANCEL) {
            result.cancelled = true;
        } else if (outcome == LoginOutcome::ERROR) {
            result.error = "Sign-in failed";
        } else {
            AccessToken token{account_.id, account_.token, {}};
            for (const std::string& permission : permissions) {
                // Asking for email and friends with only email granted still signs in, with a
                // token that lists just email. A granted permission that was not asked for is left
                // out.
                if (!granted_ || Contains(*granted_, permission)) {
                    token.permissions.push_back(permission);
                }
            }
            // Stored before the callback, so IsLoggedIn already holds there. A cancelled or failed
            // attempt leaves an earlier token in place.
            token_ = token;
            result.accessToken = std::move(token);
        }
        if (onResult) {
            onResult(result);
        }
    });
}

void SandboxSocial::LogOut() {
    token_.reset();
}

void SandboxSocial::API(const std::string& query, HttpMethod method,
                        std::function<void(const GraphResult&)> onResult) {
    queries_.push_back(query);
    later_.Post([this, query, method, onResult = std::move(onResult)] {
        GraphResult answer;
        const auto [path, fields] = SplitQuery(query);
        // Checked when the answer runs, so a LogOut made after the query still turns it into an
        // error.
        if (!token_) {
            answer.error = "Not signed in";
        } else if (!profileError_.empty()) {
            answer.error = profileError_;
        } else if (method != HttpMethod::GET || path != "/me") {
            answer.error = "Unsupported request " + path;
        } else {
            for (const std::string& field : fields) {
                if (field == "id") {
                    answer.result["id"] = account_.id;
                } else if (field == "name") {
                    answer.result["name"] = account_.name;
                } else if (field == "email" && Contains(token_->permissions, "email")) {
                    answer.result["email"] = account_.email;
                }
            }
        }
        if (onResult) {
            onResult(answer);
        }
    });
}

void SandboxSocial::ShowGame(bool shown) {
    if (onVisibility_) {
        onVisibility_(shown);
    }
}

}  // namespace engine::social
