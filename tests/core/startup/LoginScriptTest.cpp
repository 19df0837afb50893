// Before gtest: the server list names a value TEST, which gtest's macro would swallow.
#include "core/net/Connection.hpp"

#include "StartupFixture.hpp"

#include "core/net/LoginCommand.hpp"
#include "core/net/transport/IPSocketServerConnection.hpp"
#include "core/startup/LoginScript.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceIdentifier.hpp"

namespace StartupTests {

// Puts one LoginScript on its own object and runs a frame, so its startup is over before a test
// body begins. The count in connects therefore starts at 1, and the tests compare against that.
class LoginScriptTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // These values go in before the component exists, so whatever it reads at startup or at
        // login is already fixed.
        engine::DeviceIdentifier::SetOverride("device-42");
        engine::Application::SetVersion("2.3.4");
        engine::Application::SetPlatform("Android");
        engine::Application::SetDeviceModel("Pixel 7");
        // Must be listening before LoginScript is added: the request is made by the end of the
        // first frame, and a later listener would miss it.
        Messenger<>::AddListener(
            CONNECTION_EVENT::CREATE_CONNECTION, [this] { ++connects; }, managers);
        auto* object = engine::SceneObject::Create("Login");
        login = object->AddComponent<LoginScript>();
        Frame();
    }
    void TearDown() override {
        engine::DeviceIdentifier::SetOverride("");
        StartupFixture::TearDown();
    }
    std::vector<std::string> Logins() const { return Sent(COMMAND_FAMILY::LOGIN, 1); }

    LoginScript* login = nullptr;
    int connects = 0;
};

TEST_F(LoginScriptTest, FirstLoginScriptAsksForTheLinkAndLogsInWithTheSevenTexts) {
    EXPECT_EQ(LoginScript::Instance, login);
    EXPECT_EQ(connects, 1);
    Messenger<>::Broadcast(LOGIN_COMMAND::CONNECT_SUCCESS);
    // With no test version, ComputeVersion gives 2.3.4 in debug and release builds alike. The
    // seven texts are the device id twice, the version, platform, model and two empty ones.
    const std::string expected = R"(["device-42","device-42",")" + LoginScript::ComputeVersion(std::nullopt) +
                                 R"(","Android","Pixel 7","",""])";
    EXPECT_EQ(Logins(), std::vector<std::string>{expected});
    // after a reconnection the same login goes out again
    Messenger<>::Broadcast(LOGIN_COMMAND::CONNECT_SUCCESS);
    EXPECT_EQ(Logins(), (std::vector<std::string>{expected, expected}));
}

TEST_F(LoginScriptTest, LaterLoginScriptStaysInert) {
    auto* second = engine::SceneObject::Create("Login2")->AddComponent<LoginScript>();
    Frame();
    EXPECT_EQ(LoginScript::Instance, login);
    EXPECT_NE(second, login);
    EXPECT_EQ(connects, 1);
    Messenger<>::Broadcast(LOGIN_COMMAND::CONNECT_SUCCESS);
    // Two scripts exist but one login goes out, so the second did not subscribe to the success
    // event.
    EXPECT_EQ(Logins().size(), 1u);
}

TEST_F(LoginScriptTest, ResumingStartsANewConnectionOnlyWhenNoTransportExists) {
    auto* connection = managers->AddComponent<Connection>();
    connection->serverConnection = nullptr;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(connects, 1) << "pausing starts nothing";
    engine::Application::NotifyPause(false);
    // One request from startup plus one from this resume. The next resume finds a transport and
    // adds none.
    EXPECT_EQ(connects, 2);
    connection->serverConnection = std::make_shared<IPSocketServerConnection>();
    engine::Application::NotifyPause(false);
    EXPECT_EQ(connects, 2);
    connection->serverConnection = nullptr;
}

TEST(LoginVersionTest, DebugBuildsAppendTheTestVersion) {
    engine::Application::SetVersion("2.3.4");
#ifdef NDEBUG
    EXPECT_EQ(LoginScript::ComputeVersion(TestVersion{7}), "2.3.4");
#else
    EXPECT_EQ(LoginScript::ComputeVersion(TestVersion{7}), "2.3.4.7");
#endif
    EXPECT_EQ(LoginScript::ComputeVersion(std::nullopt), "2.3.4");
}

}  // namespace StartupTests
