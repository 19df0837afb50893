// Push registration after each login, and the social binding: the sign-in with its permissions, the
// profile sent to the server, and the reconnect behaviour it arms and disarms.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/state/DataScript.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/services/PlatformServices.hpp"
#include "engine/services/SandboxPush.hpp"
#include "engine/services/SandboxSocial.hpp"
#include "framework/popups/PopupParent.hpp"
#include "progression/account/FBController.hpp"
#include "progression/account/PushManager.hpp"
#include "progression/account/SocailsEvent.hpp"
#include "progression/account/SocialsManager.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::social::SandboxSocial;

// Runs the push and social code against sandbox services and judges it by what reaches the message
// bus. The services are owned by PlatformServices; push and social are plain pointers into them,
// valid until TearDown resets it. Outgoing messages pile up in sent and connection requests in
// connections, and neither is cleared within a test, so the counts a test sees are totals since
// SetUp.
class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test ends in a slash and its index, which the path below
        // would take for a subdirectory. The process id added there keeps runs in parallel
        // processes apart.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = std::filesystem::temp_directory_path() / ("account-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir);
        engine::PersistentData::SetDataPath(dir.string());
        engine::KeyValueStore::Reload();
        DataScript::Reset();
        DataScript::EnsureListening();
        auto ownedPush = std::make_unique<engine::push::SandboxPush>();
        // The pointer is taken before the move below, since ownedPush is empty afterwards.
        push = ownedPush.get();
        push->SetIds("push-user-1", "push-token-1");
        engine::PlatformServices::SetPush(std::move(ownedPush));
        auto ownedSocial = std::make_unique<SandboxSocial>();
        social = ownedSocial.get();
        engine::PlatformServices::SetSocial(std::move(ownedSocial));
        engine::SceneManager::RegisterScene("Account", [](engine::Scene&) {
            // The inner Create runs first, so the canvas exists when it is handed to the creation
            // of Popups.
            engine::SceneObject::Create("Popups", engine::SceneObject::Create("Canvas"));
        });
        engine::SceneManager::LoadScene("Account");
        probe = engine::SceneObject::Create("Probe");
        // Each message is decoded on arrival and kept in sending order, so Data can hand the
        // payloads back in that order.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) { sent.push_back(engine::json::Read<ServerCommandView>(text)); },
            probe);
        Messenger<>::AddListener(
            CONNECTION_EVENT::CREATE_CONNECTION, [this] { ++connections; }, probe);
        Frame();
    }
    void TearDown() override {
        // The runtime stops first, while the services and the members captured by the listeners
        // still exist. The directory goes last.
        engine::Runtime::Shutdown();
        engine::PlatformServices::Reset();
        std::filesystem::remove_all(dir);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::RunFrame();
        }
    }
    // The social manager with its controller, as the load scene carries them.
    FBController* MakeSocial() {
        auto* object = engine::SceneObject::Create("Socials");
        auto* fb = object->AddComponent<FBController>();
        object->AddComponent<SocialsManager>();
        // Two frames let both components get going before a test signs in or broadcasts to them.
        Frame(2);
        return fb;
    }
    std::vector<std::string> Data(USER_COMMAND command) const {
        std::vector<std::string> out;
        for (const auto& s : sent) {
            // The family is compared as well as the number, because command is a plain integer and
            // says nothing of the family it belongs to.
            if (s.commandFamily == COMMAND_FAMILY::USER && s.command == static_cast<int>(command)) {
                out.push_back(s.data);
            }
        }
        return out;
    }
    // Read from the popup switch: while the silent reconnect is armed, a lost link must not show
    // the connection popup, so a false flag means armed.
    bool Armed() { return !PopupParent::Instance()->showConnectionLostPopup; }

    std::filesystem::path dir;
    engine::LogCapture log;
    engine::push::SandboxPush* push = nullptr;
    SandboxSocial* social = nullptr;
    engine::SceneObject* probe = nullptr;
    std::vector<ServerCommandView> sent;
    int connections = 0;
};

struct PushCase {
    // None: never stored; the login stores missing switches as 1.
    std::optional<int> storedSwitch;
    bool subscribed;
};

class PushRegistration : public AccountTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushRegistration, SendsTheIdsAfterEachLoginAndSubscribesOnlyWhenSwitchedOn) {
    // The switch is stored before the component is created, so the manager can't start without it.
    // With no value, nothing is written at all, which differs from storing 0.
    if (GetParam().storedSwitch) {
        DataScript::SaveInt(DataScript::Keys::NOTIFICATIONS, *GetParam().storedSwitch);
    }
    engine::SceneObject::Create("Push")->AddComponent<PushManager>();
    Frame();
    // The second round shows that the ids go out for each login and not just for the first. As
    // sent is never cleared, the total must be 1 after the first login and 2 after the second.
    for (int login = 1; login <= 2; ++login) {
        Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);
        Frame(2);
        const auto info = Data(USER_COMMAND::ONE_SIGNAL_INFO);
        ASSERT_EQ(info.size(), static_cast<size_t>(login));
        // Compared as text, so the key order and the lack of spaces are part of what is checked.
        EXPECT_EQ(info.back(), R"({"oneSignalId":"push-user-1","token":"push-token-1"})");
    }
    EXPECT_TRUE(push->initialized());
    EXPECT_EQ(push->subscribed(), GetParam().subscribed);
}

// A stored 1 subscribes, a stored 0 does not, and a missing switch counts as 1. In all three cases
// the ids are still sent.
INSTANTIATE_TEST_SUITE_P(Switch, PushRegistration,
                         ::testing::Values(PushCase{1, true}, PushCase{0, false}, PushCase{std::nullopt, true}));

TEST_F(AccountTest, UnreachablePushServiceSendsNothingUntilItAnswers) {
    // The service is cut off before the manager exists, so its first attempt already meets an
    // unreachable service.
    push->SetReachable(false);
    engine::SceneObject::Create("Push")->AddComponent<PushManager>();
    Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);
    Frame(3);
    EXPECT_TRUE(Data(USER_COMMAND::ONE_SIGNAL_INFO).empty());
    push->SetReachable(true);
    Frame(2);
    // There is no second login here, so the send must still be waiting from the first one. Exactly
    // one message shows that the three frames of waiting built up no backlog.
    EXPECT_EQ(Data(USER_COMMAND::ONE_SIGNAL_INFO).size(), 1u);
}

// One sign-in and the traces it must leave. The last three fields are separate because the steps
// can stop at different points: a profile can be asked for without anything being bound.
struct SignInCase {
    const char* name;
    SandboxSocial::LoginOutcome outcome;
    std::optional<std::vector<std::string>> granted;
    std::string profileError;
    const char* query;      // nullptr: no profile asked for
    const char* bindData;   // nullptr: nothing bound
    bool armed;             // the silent reconnect is armed afterwards
};

class SocialSignIn : public AccountTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SocialSignIn, BindsWhatThePlayerGrantedAndArmsTheSilentReconnect) {
    const SignInCase& c = GetParam();
    // The sandbox's answers are all set before Login, which sets off the whole chain.
    social->SetNextLogin(c.outcome);
    social->SetGrantedPermissions(c.granted);
    social->SetProfileError(c.profileError);
    MakeSocial();
    SocialsManager::Instance->Login(BIND_TYPE::FB);
    // The sign-in, the profile query and the binding follow one another; four frames are enough
    // for the whole chain.
    Frame(4);
    // The same two permissions are asked for in every case, even when the player then cancels or
    // grants fewer.
    EXPECT_EQ(social->lastAskedPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    if (c.query == nullptr) {
        EXPECT_TRUE(social->queries().empty());
    } else {
        EXPECT_EQ(social->queries(), std::vector<std::string>{c.query});
    }
    const auto bound = Data(USER_COMMAND::BIND_USER);
    if (c.bindData == nullptr) {
        EXPECT_TRUE(bound.empty());
    } else {
        ASSERT_EQ(bound.size(), 1u);
        EXPECT_EQ(bound[0], c.bindData);
    }
    EXPECT_EQ(Armed(), c.armed);
}

// Without the email permission the query leaves that field out and the binding carries "unknown"
// in its place. Without public_profile there is no query, no binding and no arming. A failed
// profile query binds nothing yet still arms the reconnect, so arming does not depend on the
// binding.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialSignIn,
    ::testing::Values(
        SignInCase{"AllGranted", SandboxSocial::LoginOutcome::SUCCESS, std::nullopt, "", "/me?fields=email,name,id",
                   R"([1,"player@sandbox.invalid","Sandbox Player","1000001"])", true},
        SignInCase{"ProfileOnly", SandboxSocial::LoginOutcome::SUCCESS, std::vector<std::string>{"public_profile"},
                   "", "/me?fields=name,id", R"([1,"unknown","Sandbox Player","1000001"])", true},
        SignInCase{"NoProfilePermission", SandboxSocial::LoginOutcome::SUCCESS,
                   std::vector<std::string>{"email"}, "", nullptr, nullptr, false},
        SignInCase{"Cancelled", SandboxSocial::LoginOutcome::CANCEL, std::nullopt, "", nullptr, nullptr, false},
        SignInCase{"ProfileError", SandboxSocial::LoginOutcome::SUCCESS, std::nullopt, "rate limited",
                   "/me?fields=email,name,id", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountTest, ServerAnswersToTheBindingDisarmOrReconnect) {
    MakeSocial();
    // No frame runs between the broadcasts and the checks in this test, so the listeners must act
    // within the broadcast itself.
    Messenger<>::Broadcast(SOCAILS_EVENT::TRY_BIND_SOCIAL);
    ASSERT_TRUE(Armed());
    // The command that goes out with the profile also serves as the event for the server's answer,
    // so broadcasting it here plays the server's part.
    Messenger<>::Broadcast(USER_COMMAND::BIND_USER);
    EXPECT_FALSE(Armed()) << "the binding is done: a lost link shows the popup again";

    Messenger<>::Broadcast(USER_COMMAND::CHANGED_ACCOUNT);
    EXPECT_EQ(connections, 1) << "another account now plays on this device: log in again";
}

TEST_F(AccountTest, ALaterSocialManagerRemovesItsObject) {
    MakeSocial();
    SocialsManager* first = SocialsManager::Instance;
    auto* later = engine::SceneObject::Create("LaterSocials");
    later->AddComponent<SocialsManager>();
    // The reference turns null once the object is destroyed, while the plain pointer later would
    // dangle, so only the reference is used after the frames.
    engine::Ref<engine::SceneObject> laterRef(later);
    // The frames give the second manager time to start, find the first one and have its whole
    // object removed, not just the component.
    Frame(2);
    EXPECT_EQ(SocialsManager::Instance, first);
    EXPECT_EQ(laterRef.Get(), nullptr);
    Messenger<>::Broadcast(USER_COMMAND::CHANGED_ACCOUNT);
    EXPECT_EQ(connections, 1) << "one listener, not two";
}

}  // namespace
