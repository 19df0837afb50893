// The sandbox push and social services as the push registration and the social sign-in use them.
#include "engine/runtime/Runtime.hpp"
#include "engine/services/SandboxPush.hpp"
#include "engine/services/SandboxSocial.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::push::SandboxPush;
using engine::social::GraphResult;
using engine::social::HttpMethod;
using engine::social::LoginResult;
using engine::social::SandboxSocial;

// Both services answer through callbacks that run in a frame, so a test makes its request, calls
// Frame and only then looks at the result.
class SandboxServices : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::Shutdown(); }
    void Frame() { engine::Runtime::RunFrame(); }
};

// A request made before Initialize is dropped for good, while one made during an outage is kept
// and answered in a frame after the service is back. That is why the list ends with one entry and
// not two.
TEST_F(SandboxServices, PushIdsArriveInALaterFrameAndWaitWhileTheServiceIsUnreachable) {
    SandboxPush push;
    std::vector<std::string> ids;
    const auto record = [&](const std::string& player, const std::string& token) {
        ids.push_back(player + "/" + token);
    };
    push.GetIds(record);  // before Initialize: never answered
    push.Initialize("app-key", {});
    EXPECT_TRUE(push.settings().showInForeground);
    push.SetIds("player-1", "token-1");
    push.SetReachable(false);
    push.GetIds(record);
    Frame();
    EXPECT_TRUE(ids.empty());
    push.SetReachable(true);
    EXPECT_TRUE(ids.empty()) << "answers come in a frame, not inside the call";
    Frame();
    EXPECT_EQ(ids, (std::vector<std::string>{"player-1/token-1"}));

    // Three states: no value until a choice is made, then true or false. Comparing with false
    // alone would not tell an unset choice from a refusal.
    EXPECT_FALSE(push.subscribed().has_value());
    push.SetSubscription(false);
    EXPECT_EQ(push.subscribed(), false);
    push.SendTag("userId", "42");
    EXPECT_EQ(push.tags().at("userId"), "42");
}

TEST_F(SandboxServices, PushMadeUpIdsAreStableAndAnOpenedNotificationReachesTheHandler) {
    std::string opened;
    SandboxPush push;
    push.Initialize("app-key", {true, [&](const std::string& payload) { opened = payload; }});
    std::vector<std::string> ids;
    // No ids were set here, so the service makes them up. Asking twice shows that the made-up pair
    // is not empty and does not change between requests.
    for (int i = 0; i < 2; ++i) {
        push.GetIds(
            [&](const std::string& player, const std::string& token) { ids.push_back(player + token); });
        Frame();
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_FALSE(ids[0].empty());
    // The handler given to Initialize is called inside this call, with no frame in between.
    push.OpenNotification("{\"a\":1}");
    EXPECT_EQ(opened, "{\"a\":1}");
}

// Adds helpers that make a request, run one frame and hand back the answer. An empty optional
// means that the callback did not come in that frame, which a test can tell from an answer that
// carries an error.
class SocialTest : public SandboxServices {
protected:
    void InitSocial() {
        bool done = false;
        social.Init([&] { done = true; }, [&](bool shown) { visibility.push_back(shown); });
        Frame();
        // A failed ASSERT leaves only this helper; the calling test goes on. The done callback is
        // also expected when initialisation fails, since the failure cases below use this helper
        // too.
        ASSERT_TRUE(done);
    }
    std::optional<LoginResult> SignIn(const std::vector<std::string>& permissions) {
        std::optional<LoginResult> result;
        social.LogInWithReadPermissions(permissions, [&](const LoginResult& r) { result = r; });
        Frame();
        return result;
    }
    std::optional<GraphResult> Profile(const std::string& query) {
        std::optional<GraphResult> result;
        social.API(query, HttpMethod::GET, [&](const GraphResult& r) { result = r; });
        Frame();
        return result;
    }

    SandboxSocial social;
    // Collects each call of the visibility callback in order, so hiding and showing again gives
    // false, true.
    std::vector<bool> visibility;
};

TEST_F(SocialTest, SignInGivesTheAccountAndTokenThenTheProfileTheAskedFields) {
    InitSocial();
    EXPECT_TRUE(social.IsInitialized());
    social.SetAccount({"777", "Ann", "ann@example.org", "secret-token"});
    const auto login = SignIn({"public_profile", "email"});
    // Checks the optional answer first and then the token in it, as the lines below dereference
    // both.
    ASSERT_TRUE(login && login->accessToken);
    EXPECT_EQ(login->accessToken->userId, "777");
    EXPECT_EQ(login->accessToken->tokenString, "secret-token");
    EXPECT_EQ(login->accessToken->permissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(social.IsLoggedIn());

    const auto profile = Profile("/me?fields=email,name,id");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->error, "");
    // Comparing the whole map also shows that no field beyond the ones asked for is returned.
    EXPECT_EQ(profile->result, (std::map<std::string, std::string>{
                                   {"email", "ann@example.org"}, {"name", "Ann"}, {"id", "777"}}));

    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_FALSE(social.CurrentAccessToken());
    // After signing out, a profile request is still answered, but with an error text.
    EXPECT_NE(Profile("/me?fields=name,id")->error, "");
}

TEST_F(SocialTest, EmailStaysHiddenWithoutItsPermission) {
    InitSocial();
    // Limits what the player grants, whatever the sign-in asks for. The token then lists the
    // granted permissions only, and the email field is left out of the profile without making the
    // request fail.
    social.SetGrantedPermissions(std::vector<std::string>{"public_profile"});
    const auto login = SignIn({"public_profile", "email"});
    ASSERT_TRUE(login && login->accessToken);
    EXPECT_EQ(login->accessToken->permissions, (std::vector<std::string>{"public_profile"}));
    const auto profile = Profile("/me?fields=email,name,id");
    EXPECT_EQ(profile->result.count("email"), 0u);
    EXPECT_EQ(profile->result.at("name"), "Sandbox Player");
}

// The script prepares the service for one kind of failure; cancelled tells whether the result
// should count as the player's own choice or as an error.
struct LoginFailure {
    const char* name;
    std::function<void(SandboxSocial&)> script;
    bool cancelled;
};

class SocialFailure : public SocialTest, public ::testing::WithParamInterface<LoginFailure> {};

TEST_P(SocialFailure, SignInGivesNoTokenAndLeavesThePlayerSignedOut) {
    // Runs before InitSocial because a failing initialisation has to be arranged before Init is
    // called. A scripted login outcome set this early still holds at the sign-in.
    GetParam().script(social);
    InitSocial();
    const auto login = SignIn({"public_profile"});
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->accessToken);
    EXPECT_EQ(login->cancelled, GetParam().cancelled);
    // Cancelling gives an empty error text and a real failure a filled one, so the two can be told
    // apart from either field.
    EXPECT_EQ(login->error.empty(), GetParam().cancelled);
    EXPECT_FALSE(social.IsLoggedIn());
    // The next sign-in succeeds again unless the service itself failed.
    if (social.IsInitialized()) {
        // The scripted outcome applies to one sign-in and is then used up.
        EXPECT_TRUE(SignIn({"public_profile"})->accessToken);
    }
}

// The last argument turns the name of each case into the test's suffix, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialFailure,
    ::testing::Values(
        LoginFailure{"Cancelled",
                     [](SandboxSocial& s) { s.SetNextLogin(SandboxSocial::LoginOutcome::CANCEL); }, true},
        LoginFailure{"Error", [](SandboxSocial& s) { s.SetNextLogin(SandboxSocial::LoginOutcome::ERROR); },
                     false},
        LoginFailure{"NotInitialised", [](SandboxSocial& s) { s.SetInitFails(true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialTest, ProfileErrorAndOwnScreensAreReported) {
    InitSocial();
    ASSERT_TRUE(SignIn({"public_profile"})->accessToken);
    social.SetProfileError("rate limited");
    // A scripted profile error reaches the caller word for word, even though the player is signed
    // in.
    EXPECT_EQ(Profile("/me?fields=name,id")->error, "rate limited");
    social.ShowGame(false);
    social.ShowGame(true);
    EXPECT_EQ(visibility, (std::vector<bool>{false, true}));
    social.ActivateApp();
    EXPECT_EQ(social.appActivations(), 1);
}

}  // namespace
