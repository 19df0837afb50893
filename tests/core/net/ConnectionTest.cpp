// Connection against the development server: server choice, the client's overrides, replacing and
// re-creating the link, messages that arrive just before the end, and bad input through the whole receive
// path over both transports.
#include "core/net/Connection.hpp"
#include "core/net/LoginBuffer.hpp"
#include "core/net/LoginCommand.hpp"
#include "core/net/wire/Base64.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "tests/core/net/LinkFixture.hpp"
#include "tests/core/net/LoopbackPeer.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

// Test names and messages show the transport's name.
void PrintTo(CONNECTION_TYPE type, std::ostream* os) {
    *os << (type == CONNECTION_TYPE::IP_SOCKET ? "IP_SOCKET" : "WEB_SOCKET");
}

namespace {

// The same family and command that the scenario in SetUp sends on connect, so pushing it by hand
// raises connectSuccess once more. Tests use it as a marker that the receive path still delivers.
const Dev::Envelope kConnectSuccess{0, 3, ""};

// Gives a test a running development server and one Connection that has not been told to connect
// yet. A test picks the server with UseServer or the component's fields, broadcasts
// CREATE_CONNECTION through CreateConnection, then pumps frames until the server's greeting has
// been counted.
class ConnectionFixture : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        // Messages of families 0 and 1 need a registered buffer to be handled. Family 99 is left
        // without one, which the UnknownFamily case relies on.
        BufferManager::RegisterBufferType<LoginBuffer>();
        BufferManager::RegisterBufferType<UserBuffer>();
        Dev::DevServerOptions options;
        // The server greets a client with family 0, command 3 as soon as it connects. A successful
        // link therefore adds one to connectSuccess without any request from the client.
        options.scenarioJson = R"({"onConnect": [{"commandFamily": 0, "command": 3}]})";
        server = std::make_unique<Dev::DevServer>(options);
        // A fatal failure here ends SetUp and makes gtest skip the test body, so no test runs with
        // connection still null.
        ASSERT_TRUE(server->Start()) << server->Error();
        // The listener is tied to owner, which LinkFixture::SetUp creates, so the base call has to
        // come first.
        Messenger<>::AddListener(
            LOGIN_COMMAND::CONNECT_SUCCESS, [this] { ++connectSuccess; }, owner);
        connection = engine::SceneObject::Create("Connection")->AddComponent<Connection>();
    }
    void TearDown() override {
        LinkFixture::TearDown();
        // Drops what ConfigureOverride set, which would otherwise carry over into the next test.
        // It runs after the base teardown, when the runtime is down and the link's threads have
        // been waited for.
        Connection::ResetConfiguration();
    }

    // Only fills in the component's fields; nothing connects until CreateConnection. The server
    // listens on a separate port for each transport, so port and type have to change together.
    void UseServer(CONNECTION_TYPE type) {
        connection->serverIp = "127.0.0.1";
        connection->serverPort = type == CONNECTION_TYPE::WEB_SOCKET ? server->WsPort() : server->TcpPort();
        connection->ConnectionType = type;
    }
    // Goes over the bus, so it also exercises the component's own listener. Callers read
    // serverConnection right after it without pumping a frame, so they count on the broadcast
    // being handled before it returns.
    void CreateConnection() { Messenger<>::Broadcast(CONNECTION_EVENT::CREATE_CONNECTION); }
    // The count is a total for the whole test, not for the latest link: after a second connection
    // a test waits for 2.
    bool WaitForConnectSuccess(int count) {
        return PumpUntil([&] { return connectSuccess >= count; });
    }

    std::unique_ptr<Dev::DevServer> server;
    Connection* connection = nullptr;
    int connectSuccess = 0;
};

// ---- which server

struct ServerChoice {
    const char* name;
    std::vector<SERVER> entries;  // the live server is the entry at `live`, every other entry leads nowhere
    // An index into entries, not a SERVER value.
    size_t live;
};

class ServerChoiceTest : public ConnectionFixture, public ::testing::WithParamInterface<ServerChoice> {};

// The dead entries get a port on which nothing listens, so choosing a wrong one shows up as a
// greeting that never comes.
TEST_P(ServerChoiceTest, ConnectsToTheChosenEntry) {
    auto list = std::make_shared<IPList>();
    for (size_t i = 0; i < GetParam().entries.size(); ++i) {
        const int port = i == GetParam().live ? server->TcpPort() : LoopbackPeer::UnusedPort();
        list->list.push_back({GetParam().entries[i], "127.0.0.1", port});
    }
    connection->ipList = list;
    connection->Server = SERVER::PRODUCT;
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    // The chosen entry ends up in the component's own host and port fields, which tells which one
    // was used.
    EXPECT_EQ(connection->serverIp, "127.0.0.1");
    EXPECT_EQ(connection->serverPort, server->TcpPort());
}

// The component asks for PRODUCT in both cases. In the first, PRODUCT is at index 1 and is taken
// although TEST comes before it; in the second neither TEST nor LOCAL matches, so index 0 is used.
INSTANTIATE_TEST_SUITE_P(ServerList, ServerChoiceTest,
                         ::testing::Values(ServerChoice{"ItsOwnEntry", {SERVER::TEST, SERVER::PRODUCT}, 1},
                                           ServerChoice{
                                               "FirstEntryWhenItHasNone", {SERVER::TEST, SERVER::LOCAL}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list holds just a name under .invalid, a top-level domain reserved so that it never
// resolves. Connecting at all therefore proves that the component's own host and port won.
TEST_F(ConnectionFixture, HostAndPortOnTheComponentBypassTheList) {
    auto list = std::make_shared<IPList>();
    list->list.push_back({SERVER::LOCAL, "no-such-host.invalid", 1});
    connection->ipList = list;
    UseServer(CONNECTION_TYPE::IP_SOCKET);
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
}

TEST_F(ConnectionFixture, ClientOptionsOverrideTheSettings) {
    connection->serverIp = "no-such-host.invalid";
    connection->serverPort = 1;
    // The component's fields lead nowhere and its transport type is left untouched, so the link
    // comes up as a WebSocket only if host, port and type are all taken from the override.
    Connection::ConfigureOverride("127.0.0.1", server->WsPort(), CONNECTION_TYPE::WEB_SOCKET);
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    EXPECT_EQ(connection->serverConnection->TypeName(), "WebSocketServerConnection");
    EXPECT_TRUE(log.Contains(engine::LogLevel::INFO, "Connected WebSocketServerConnection"));
}

// Both components exist before the broadcast. Had the second one reacted to it as well, the server
// would have counted two connections.
TEST_F(ConnectionFixture, LaterInstanceStaysInert) {
    auto* second = engine::SceneObject::Create("Connection2")->AddComponent<Connection>();
    UseServer(CONNECTION_TYPE::IP_SOCKET);
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    EXPECT_EQ(Connection::instance, connection);
    EXPECT_FALSE(second->IsConnected());
    EXPECT_EQ(server->ConnectionCount(), 1u);
}

// ---- the link's life

class ConnectionLifeTest : public ConnectionFixture, public ::testing::WithParamInterface<CONNECTION_TYPE> {};

TEST_P(ConnectionLifeTest, RequestsBeforeAnyLinkAreDropped) {
    // Sent while there is no link. If it were queued instead of dropped, it would go out after the
    // connect and the count at the end would be 2.
    UserBuffer::GetFriends();
    EXPECT_FALSE(connection->IsConnected());
    UseServer(GetParam());
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    UserBuffer::GetUserProfile(42);
    // Waits for the profile request, family 1 and command 1022. Once it is there, an earlier
    // queued request would have been received too, so the size check below is meaningful.
    const auto profile = server->WaitForEnvelope(1, 1022, 5s);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->envelope.data, "42");
    EXPECT_EQ(server->ReceivedEnvelopes().size(), 1u);
}

TEST_P(ConnectionLifeTest, NewConnectionReplacesTheLiveOneAndItsEndStaysSilent) {
    UseServer(GetParam());
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    // The id tells the two links apart; comparing it right after the second broadcast shows that
    // the old transport was replaced at once, not when the new one opened.
    const std::uint64_t first = connection->serverConnection->id();
    CreateConnection();
    EXPECT_NE(connection->serverConnection->id(), first);
    ASSERT_TRUE(WaitForConnectSuccess(2));
    // Two connections have been made in total, but one client remains. Waiting for both makes sure
    // that the old link has really ended before its silence is checked.
    ASSERT_TRUE(server->WaitForConnectionCount(2, 5s));
    ASSERT_TRUE(server->WaitForClientCount(1, 5s));  // the old link is gone
    // An absent event can only be checked by giving it time: a CLOSED from the replaced link would
    // reach the probe during these frames.
    PumpFor(300ms);
    EXPECT_EQ(probe->closed, 0);
    ASSERT_TRUE(connection->IsConnected());
    // Shows that the new link still carries messages after the old one has gone. The listener can
    // be added after the push because messages reach the bus while frames are pumped, and that
    // starts below.
    server->Push({1, 1000, ""});
    bool loggedIn = false;
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [&] { loggedIn = true; }, owner);
    ASSERT_TRUE(PumpUntil([&] { return loggedIn; }));
}

TEST_P(ConnectionLifeTest, ReconnectsAfterTheServerCloses) {
    UseServer(GetParam());
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    server->CloseAllClients();
    // Unlike a replaced link, one ended by the server does report its end, and the component must
    // then count as not connected.
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    EXPECT_FALSE(connection->IsConnected());
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Connection Closed"));
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(2));
    // The extra frames would reveal a second CLOSED from the first link or an early end of the new
    // one.
    PumpFor(50ms);
    EXPECT_EQ(probe->closed, 1);
}

TEST_P(ConnectionLifeTest, LinkThatCannotOpenIsDroppedAndTheNextOneWorks) {
    connection->serverIp = "127.0.0.1";
    // Nothing listens on this port, so the attempt is refused and the link ends without ever
    // having opened.
    connection->serverPort = LoopbackPeer::UnusedPort();
    connection->ConnectionType = GetParam();
    CreateConnection();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    EXPECT_EQ(probe->Count("ERROR"), 1u);
    EXPECT_FALSE(connection->IsConnected());
    UseServer(GetParam());
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    PumpFor(50ms);
    // The probe counts over the whole test, so 1 means that the failed attempt is still the only
    // link that ended.
    EXPECT_EQ(probe->closed, 1);
}

TEST_P(ConnectionLifeTest, OldClientNoticeArrivesBeforeTheEnd) {
    Messenger<std::string>::AddListener(
        LOGIN_COMMAND::OLD_CLIENT,
        [this](const std::string& url) { probe->events.push_back("OLD_CLIENT " + url); }, owner);
    UseServer(GetParam());
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    server->Push({0, 6, "http://example.org/new"});
    // Closes directly after the push, so the notice and the end of the stream may already both be
    // waiting when the next frame runs.
    server->CloseAllClients();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    const int notice = probe->IndexOf("OLD_CLIENT http://example.org/new");
    ASSERT_GE(notice, 0);
    EXPECT_LT(notice, probe->IndexOf("CLOSED"));
}

// Runs the life tests once per transport, as both must behave alike towards Connection.
INSTANTIATE_TEST_SUITE_P(Transports, ConnectionLifeTest,
                         ::testing::Values(CONNECTION_TYPE::IP_SOCKET, CONNECTION_TYPE::WEB_SOCKET),
                         [](const auto& info) {
                             return info.param == CONNECTION_TYPE::IP_SOCKET ? "Tcp" : "WebSocket";
                         });

TEST_F(ConnectionFixture, SilentServerEndsTheLinkAfterTheTimeOut) {
    // Without heartbeats the server sends nothing after the greeting, so the receive timeout is
    // what ends the link.
    server->SetHeartbeatsEnabled(false);
    UseServer(CONNECTION_TYPE::IP_SOCKET);
    // Set before the link is created, and short enough to expire well within PumpUntil's default
    // limit of 10 s.
    connection->receiveTimeoutMs = 300;
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Receive timed out after 300 ms"));
}

// ---- bad input through the whole receive path; a good message always follows

struct BadInput {
    const char* name;
    bool tcpOnly;  // framing cases: the WebSocket has no frames of ours
    std::function<void(Dev::DevServer&)> push;
    const char* logLine;  // empty: nothing is logged, the odd input is fine
};

// The six shared cases fail one step later each time: Base64 decoding, UTF-8 (C0 AF is an overlong
// form, which UTF-8 forbids), JSON parsing, the envelope's shape, the family's buffer and the
// command's listener. The two TCP cases are valid input in an unusual form, so they expect no log
// line.
const BadInput kBadInputs[] = {
    {"GarbageBase64", false, [](Dev::DevServer& s) { s.PushPayload("!!!!"); }, "does not decode"},
    {"InvalidUtf8", false, [](Dev::DevServer& s) { s.PushPayload(Wire::Base64::Encode("\xC0\xAF")); },
     "does not decode"},
    {"TextThatIsNoJson", false, [](Dev::DevServer& s) { s.PushText("hello"); },
     "Error while handling a received message"},
    {"JsonThatIsNoEnvelope", false, [](Dev::DevServer& s) { s.PushText("[1,2]"); },
     "Error while handling a received message"},
    {"UnknownFamily", false,
     [](Dev::DevServer& s) {
         s.Push({99, 1, ""});
     },
     "Can`t find buffer: 99"},
    {"UnregisteredCommand", false,
     [](Dev::DevServer& s) {
         // Family 1 has a buffer, but nothing listens for command 1011, so the message gets
         // further than the one for family 99.
         s.Push({1, 1011, ""});
     },
     "Fail COMMAND_FAMILY 1!!! Broadcasting message 1011 but no listener found."},
    {"FrameSplitOverManySegments", true,
     [](Dev::DevServer& s) {
         // Hands over a complete valid frame one byte at a time, which cuts through the length
         // header as well as the payload.
         for (char byte : LinkFixture::EnvelopeFrame(Dev::Envelope{1, 1001, "1"}.ToJson())) {
             s.PushRawBytes(std::string(1, byte));
         }
     },
     ""},
    {"HeartbeatsBetweenFrames", true, [](Dev::DevServer& s) { s.PushRawBytes(std::string(9, '\0')); }, ""},
};

// Pairs the inputs with the transports they apply to: six inputs run on both and two on TCP alone,
// which gives 14 cases.
std::vector<std::tuple<BadInput, CONNECTION_TYPE>> BadInputCases() {
    std::vector<std::tuple<BadInput, CONNECTION_TYPE>> cases;
    for (const BadInput& input : kBadInputs) {
        cases.emplace_back(input, CONNECTION_TYPE::IP_SOCKET);
        if (!input.tcpOnly) {
            cases.emplace_back(input, CONNECTION_TYPE::WEB_SOCKET);
        }
    }
    return cases;
}

// Has to be in the same namespace as BadInput so that gtest finds it by argument-dependent lookup,
// also when the value sits inside a tuple.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.name;
}
void PrintTo(const ServerChoice& choice, std::ostream* os) {
    *os << choice.name;
}

class BadInputTest : public ConnectionFixture,
                     public ::testing::WithParamInterface<std::tuple<BadInput, CONNECTION_TYPE>> {};

TEST_P(BadInputTest, IsLoggedAndTheNextMessageStillArrives) {
    const auto& [input, type] = GetParam();
    UseServer(type);
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    input.push(*server);
    // The good message follows on the same link. Its greeting can only be counted if the bad input
    // neither closed the link nor broke the reading of what comes next.
    server->Push(kConnectSuccess);
    // Messages are handled in order, so once the second greeting is counted the bad input has been
    // dealt with and its log line can be checked.
    ASSERT_TRUE(WaitForConnectSuccess(2));
    PumpFor(50ms);
    EXPECT_EQ(probe->closed, 0);
    EXPECT_TRUE(connection->IsConnected());
    // Looks at the first character: an empty literal begins with its terminating zero and takes
    // the else branch.
    if (*input.logLine) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, input.logLine));
    } else {
        EXPECT_FALSE(log.Contains(engine::LogLevel::ERROR, "does not decode"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::ERROR, "Error while handling"));
    }
}

INSTANTIATE_TEST_SUITE_P(ReceivePath, BadInputTest, ::testing::ValuesIn(BadInputCases()),
                         [](const auto& info) {
                             // The transport is part of the name because gtest requires unique
                             // names and most inputs run twice, for example as GarbageBase64Tcp
                             // and GarbageBase64WebSocket.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == CONNECTION_TYPE::IP_SOCKET ? "Tcp"
                                                                                           : "WebSocket");
                         });

TEST_F(ConnectionFixture, ListenerThatThrowsDoesNotStopTheNextMessage) {
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [] { throw std::runtime_error("boom"); }, owner);
    UseServer(CONNECTION_TYPE::IP_SOCKET);
    CreateConnection();
    ASSERT_TRUE(WaitForConnectSuccess(1));
    // Family 1, command 1000 raises LOGIN_SUCCESS and so the throwing listener. The exception must
    // be caught and logged with its text for that one message, leaving the link open for the push
    // that follows.
    server->Push({1, 1000, ""});
    server->Push(kConnectSuccess);
    ASSERT_TRUE(WaitForConnectSuccess(2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Error while handling a received message: boom"));
    EXPECT_EQ(probe->closed, 0);
}

}  // namespace
