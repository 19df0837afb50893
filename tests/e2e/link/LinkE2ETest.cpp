// The client's link end to end, over each transport, against the development server with its default
// start-up script: connect, log in through the LOGIN buffer, requests through the USER request methods,
// and server messages through Connection and the buffers to the bus.
#include "app/BufferRegistry.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/Connection.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/LoginBuffer.hpp"
#include "core/net/LoginCommand.hpp"
#include "core/net/transport/LinkThreads.hpp"
#include "core/state/StatActionStatic.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Runs the same tests once over TCP and once over WebSocket, against a server started in the test
// process. SetUp points Connection at the port for the transport and answers the server's greeting
// with a login, so a test only has to broadcast CREATE_CONNECTION. After that PumpUntil runs
// client frames while listeners on the bus change the test's variables, and the server's record
// shows what the client sent. TearDown stops the runtime before it waits for the link threads.
class LinkE2ETest : public ::testing::TestWithParam<CONNECTION_TYPE> {
protected:
    void SetUp() override {
        RegisterAllBuffers();
        Dev::DevServerOptions options;
        options.scenarioFile = CLIENT_SOURCE_DIR "/tools/devserver/scenarios/default.json";
        server = std::make_unique<Dev::DevServer>(options);
        ASSERT_TRUE(server->Start()) << server->Error();
        owner = engine::SceneObject::Create("E2EProbe");
        const bool ws = GetParam() == CONNECTION_TYPE::WEB_SOCKET;
        // The address is set before the Connection component is created, so the component starts
        // with the test's settings. Port and transport have to agree, because the server listens
        // for each transport on its own port.
        Connection::ConfigureOverride("127.0.0.1", ws ? server->WsPort() : server->TcpPort(), GetParam());
        connection = engine::SceneObject::Create("Connection")->AddComponent<Connection>();
        // what the login script does once the server greets the client
        Messenger<>::AddListener(
            LOGIN_COMMAND::CONNECT_SUCCESS,
            [] { LoginBuffer::Login("device-1", "device-1", "1.0.0", "Linux", "PC", "", ""); }, owner);
        // The closings are counted, not just flagged, so a test can tell one drop from a repeated
        // event.
        Messenger<>::AddListener(
            CONNECTION_EVENT::CONNECTION_CLOSED, [this] { ++closed; }, owner);
    }
    void TearDown() override {
        // The order matters: the runtime goes down first, then the link threads get up to 15
        // seconds to finish. The server is still alive at this point, as it is a member and is
        // destroyed only with the fixture. The configuration is reset last so that the next test
        // does not inherit this one's port.
        engine::Runtime::Shutdown();
        EXPECT_TRUE(LinkThreads::WaitForAll(15s));
        Connection::ResetConfiguration();
        engine::Time::SetClock(nullptr);
    }

    // The condition is tested before the first frame, so one that already holds runs no frame at
    // all. It is also tested once more after the last frame, before the deadline can make the
    // result false.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine::Runtime::RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    std::string DataOf(int family, int command) {
        std::optional<Dev::EnvelopeLog::Entry> entry;
        // The zero timeout turns the server's wait into a plain look. The waiting is left to
        // PumpUntil, which keeps the client's frames running meanwhile; a blocking wait on this
        // thread would hold up the frames.
        PumpUntil([&] { return (entry = server->WaitForEnvelope(family, command, 0ms)).has_value(); });
        // On a timeout the placeholder makes the caller's comparison fail with a readable text.
        return entry ? entry->envelope.data : "<not received>";
    }

    std::unique_ptr<Dev::DevServer> server;
    engine::SceneObject* owner = nullptr;
    Connection* connection = nullptr;
    int closed = 0;
};

TEST_P(LinkE2ETest, LogsInSendsRequestsAndReceivesEveryServerMessage) {
    bool loggedIn = false;
    std::shared_ptr<std::vector<std::string>> bundles;
    // These listeners are in place before the connection is asked for, so the messages that follow
    // the login cannot slip past them.
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [&] { loggedIn = true; }, owner);
    Messenger<std::shared_ptr<std::vector<std::string>>>::AddListener(
        USER_COMMAND::ASSET_BUNDLES, [&](const std::shared_ptr<std::vector<std::string>>& b) { bundles = b; },
        owner);

    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
    // Waiting for both means the test does not depend on which of the two messages comes first.
    ASSERT_TRUE(PumpUntil([&] { return loggedIn && bundles != nullptr; }));
    EXPECT_TRUE(bundles->empty());
    // The fields are the arguments of the Login call in SetUp, in the same order, with the two
    // empty strings kept.
    EXPECT_EQ(DataOf(0, 1), R"(["device-1","device-1","1.0.0","Linux","PC","",""])");

    // A single argument travels as a bare value, 42 as "42", while several become an array in call
    // order: RateAppAnswer(3, 1) arrives as "[3,1]".
    UserBuffer::GetUserProfile(42);
    UserBuffer::RateAppAnswer(3, 1);
    UserBuffer::BindUser(BIND_TYPE::FB, "a@b.c", "Ann", "77");
    // The two overloads go out under different commands, 1033 and 1034. The one without parameters
    // still fills the second slot, with an empty string.
    StatActionStatic::Send(STAT_ACTION::CHAMOMILE);
    StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::SCENE_CHANGED, boost::json::array{"Base", "World"});
    EXPECT_EQ(DataOf(1, 1022), "42");
    EXPECT_EQ(DataOf(1, 1021), "[3,1]");
    EXPECT_EQ(DataOf(1, 1002), R"([1,"a@b.c","Ann","77"])");
    EXPECT_EQ(DataOf(1, 1033), R"([3,""])");
    EXPECT_EQ(DataOf(1, 1034), R"([3,["Base","World"]])");

    // The listeners append to one list, so the comparison further down checks the order of
    // delivery as well as the values.
    std::vector<std::string> seen;
    Messenger<int>::AddListener(
        USER_COMMAND::LOCALIZATION_DATA, [&](int v) { seen.push_back("locale " + std::to_string(v)); },
        owner);
    Messenger<bool>::AddListener(
        USER_COMMAND::DELETE_FRIEND, [&](bool v) { seen.push_back(v ? "deleted" : "kept"); }, owner);
    Messenger<bool>::AddListener(
        USER_COMMAND::ADD_FRIEND, [&](bool v) { seen.push_back(v ? "added" : "refused"); }, owner);
    Messenger<>::AddListener(
        USER_COMMAND::BUNDLE_LOADED, [&] { seen.push_back("bundle"); }, owner);
    Messenger<>::AddListener(
        USER_COMMAND::BIND_USER, [&] { seen.push_back("bound"); }, owner);
    Messenger<std::string>::AddListener(
        LOGIN_COMMAND::OLD_CLIENT, [&](const std::string& url) { seen.push_back(url); }, owner);
    // Seven messages are pushed, but only six add to the list; the one with the bundle goes to the
    // listener registered before the login. Messages whose listeners take no argument are pushed
    // with empty data.
    server->Push({1, 1001, "1"});
    server->Push({1, 1024, "true"});
    server->Push({1, 1026, "false"});
    server->Push({1, 1008, ""});
    server->Push({1, 1002, ""});
    server->Push({1, 1006, R"(["ab%http://h/%base%3"])"});
    server->Push({0, 6, "http://example.org/client"});
    // The bundle list was empty after the login, so a size of 1 can come only from the pushed
    // message.
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 6 && bundles->size() == 1; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"locale 1", "deleted", "refused", "bundle", "bound",
                                              "http://example.org/client"}));
    EXPECT_EQ(bundles->front(), "ab%http://h/%base%3");
    EXPECT_EQ(closed, 0);
}

TEST_P(LinkE2ETest, ReconnectsAfterTheServerDropsTheClient) {
    // A counter is needed here because a flag set by the first login could not show the second.
    int logins = 0;
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [&] { ++logins; }, owner);
    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
    ASSERT_TRUE(PumpUntil([&] { return logins == 1; }));
    server->CloseAllClients();
    ASSERT_TRUE(PumpUntil([&] { return closed == 1; }));
    EXPECT_FALSE(connection->IsConnected());
    // The test asks for the new connection itself. The greeting listener from SetUp is still
    // registered and logs in again, which brings the count to 2.
    Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION);
    ASSERT_TRUE(PumpUntil([&] { return logins == 2; }));
    EXPECT_EQ(closed, 1);
    // The first link is already closed, yet the count is 2, so it covers the dropped link and the
    // new one together.
    EXPECT_EQ(server->ConnectionCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkE2ETest,
                         ::testing::Values(CONNECTION_TYPE::IP_SOCKET, CONNECTION_TYPE::WEB_SOCKET),
                         [](const auto& info) {
                             return info.param == CONNECTION_TYPE::IP_SOCKET ? "Tcp" : "WebSocket";
                         });

}  // namespace
