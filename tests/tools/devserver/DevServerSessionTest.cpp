/*
 * Runs the development server in the test process and talks to it with real clients over TCP and
 * WebSocket. A scenario, from a file or inline JSON, tells the server what to send on connection
 * and in reply to each command; the tests read what arrives and compare it in order. Behaviour
 * common to both transports is tested once for each, while framing, heartbeats and text messages
 * have tests of their own. Nearly all tests read the greeting first, because it would otherwise be
 * taken for the first reply.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <memory>

#include "engine/log/Log.hpp"
#include "tests/tools/devserver/TestClients.hpp"
#include "tools/devserver/DevServer.hpp"

namespace {

using namespace DevTest;
using Dev::Envelope;

// Built from the source folder, so the tests find the scenario whatever the working directory is.
const std::string kDefaultScenario =
    std::string(CLIENT_SOURCE_DIR) + "/tools/devserver/scenarios/default.json";

const Envelope kConnectSuccess{0, 3, ""};
// The data is itself JSON text inside the envelope. The device id in it must not reach the log,
// which the first test checks.
const Envelope kLogin{0, 1, R"(["device-1","device-1","1.0","Linux","pc","",""])"};

// One server and one client of the transport under test.
class DevServerSessionTest : public testing::TestWithParam<Dev::TransportKind> {
protected:
    // A failed start prints the server's own error. ASSERT leaves this helper only, not the test
    // that called it.
    void StartServer(Dev::DevServerOptions options) {
        server = std::make_unique<Dev::DevServer>(std::move(options));
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    void StartServerWithScenario(const std::string& json) {
        Dev::DevServerOptions options;
        options.scenarioJson = json;
        StartServer(options);
    }
    // The client has to match the port chosen in Port(), so both branch on the same parameter.
    std::unique_ptr<TestClient> NewClient() {
        if (GetParam() == Dev::TransportKind::TCP) {
            return std::make_unique<TestTcpClient>();
        }
        return std::make_unique<TestWsClient>();
    }
    uint16_t Port() const {
        return GetParam() == Dev::TransportKind::TCP ? server->TcpPort() : server->WsPort();
    }
    // Connects without reading anything: a greeting from the scenario is still waiting for the
    // caller.
    std::unique_ptr<TestClient> Connected() {
        auto c = NewClient();
        EXPECT_TRUE(c->Connect(Port()));
        return c;
    }

    // Declared before the server, so it is destroyed after it and still captures what the server
    // logs while stopping.
    engine::LogCapture log;
    std::unique_ptr<Dev::DevServer> server;
};

TEST_P(DevServerSessionTest, DefaultScenarioGreetsAndAnswersTheLogin) {
    Dev::DevServerOptions options;
    options.scenarioFile = kDefaultScenario;
    StartServer(options);
    auto client = Connected();
    EXPECT_EQ(client->ReadEnvelope(), kConnectSuccess);

    client->SendEnvelope(kLogin);
    const auto loginSuccess = client->ReadEnvelope();
    const auto scenes = client->ReadEnvelope();
    const auto bundles = client->ReadEnvelope();
    // Checks that all three replies came before any is dereferenced. They are read in the
    // scenario's order: 1000, 1007, 1006.
    ASSERT_TRUE(loginSuccess && scenes && bundles);
    EXPECT_EQ(*loginSuccess, (Envelope{1, 1000, ""}));
    EXPECT_EQ(scenes->commandFamily, 1);
    EXPECT_EQ(scenes->command, 1007);
    const auto sceneView = boost::json::parse(scenes->data).as_object();
    EXPECT_EQ(sceneView.at("defaultScene").as_string(), "Base");
    EXPECT_TRUE(sceneView.at("scenes").is_array());
    EXPECT_EQ(bundles->command, 1006);
    EXPECT_TRUE(boost::json::parse(bundles->data).is_array());

    // Looks at the server's side: the envelope arrived unchanged and is recorded with its
    // transport, although the log shows its data only as redacted.
    const auto received = server->WaitForEnvelope(0, 1, kWait);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->envelope, kLogin);
    EXPECT_EQ(received->transport, GetParam());
    EXPECT_TRUE(log.Contains(engine::LogLevel::INFO, "received family 0 command 1 data <redacted>"));
    EXPECT_FALSE(log.Contains("device-1")) << "the device id is the login's password";
}

TEST_P(DevServerSessionTest, DelayedStepsFollowTheImmediateOnesOfTheirTrigger) {
    // The delayed step is listed first in onConnect, so its arrival after the greeting comes from
    // the delay and not from the list. The two replies share a delay of 20 ms and must keep their
    // listed order.
    StartServerWithScenario(R"({
        "onConnect": [
            {"commandFamily": 1, "command": 1031, "data": "late", "delayMs": 30},
            {"commandFamily": 0, "command": 3}
        ],
        "replies": [{"commandFamily": 1, "command": 1009, "send": [
            {"commandFamily": 1, "command": 1009, "data": {"level": 2}, "delayMs": 20},
            {"commandFamily": 1, "command": 1009, "data": "second of the same delay", "delayMs": 20}
        ]}]
    })");
    auto client = Connected();
    EXPECT_EQ(client->ReadEnvelope(), kConnectSuccess);
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{1, 1031, "late"}));
    client->SendEnvelope({1, 1009, ""});
    // Data written as a JSON object in the scenario reaches the client as compact text, without
    // the space after the colon.
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{1, 1009, R"({"level":2})"}));
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{1, 1009, "second of the same delay"}));
}

TEST_P(DevServerSessionTest, RepliesFollowTheDataAndTheirTurnsOnEachConnection) {
    // the mail window: report 7 is a battle report, any other id is gone; the list's pages come in turn
    StartServerWithScenario(R"({"replies": [
        {"commandFamily": 11, "command": 11002, "match": {"data": 7},
         "send": [{"commandFamily": 11, "command": 11002, "data": {"id": 7}},
                  {"commandFamily": 1, "command": 1034, "data": "badge", "delayMs": 20}]},
        {"commandFamily": 11, "command": 11002, "send": [{"commandFamily": 11, "command": 11002}]},
        {"commandFamily": 11, "command": 11000, "inTurn": [
            [{"commandFamily": 11, "command": 11000, "data": "page 1"}],
            [{"commandFamily": 11, "command": 11000, "data": "page 2"}]]}
    ]})");
    auto client = Connected();
    client->SendEnvelope({11, 11002, "8"});
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{11, 11002, ""}));
    client->SendEnvelope({11, 11002, "7"});
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{11, 11002, R"({"id":7})"}));
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{1, 1034, "badge"})) << "pushed after the request";
    // The third request goes past the two listed turns and gets the last one again, not the first.
    for (const char* page : {"page 1", "page 2", "page 2"}) {
        client->SendEnvelope({11, 11000, ""});
        EXPECT_EQ(client->ReadEnvelope(), (Envelope{11, 11000, page}));
    }
    // A new connection starts at page 1 although the first has used up its turns.
    auto other = Connected();
    other->SendEnvelope({11, 11000, ""});
    EXPECT_EQ(other->ReadEnvelope(), (Envelope{11, 11000, "page 1"})) << "turns are counted per connection";
}

TEST_P(DevServerSessionTest, PushesReachTheClientInCallOrder) {
    StartServerWithScenario(R"({"onConnect": [{"commandFamily": 0, "command": 3}]})");
    auto client = Connected();
    ASSERT_EQ(client->ReadEnvelope(), kConnectSuccess);
    // Three levels of pushing: Push sends an envelope, PushText encodes any text as a payload, and
    // PushPayload sends the payload as it stands. The last two let a test give a client input that
    // it cannot decode.
    server->Push({15, 15003, R"({"message":"Привет"})"});
    server->PushText("not an envelope");
    server->PushPayload("!!not base64");
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{15, 15003, R"({"message":"Привет"})"}));
    const auto text = client->ReadPayload();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(Wire::PayloadCodec::Decode(*text), "not an envelope");
    EXPECT_EQ(client->ReadPayload(), "!!not base64");
}

TEST_P(DevServerSessionTest, ClosedClientsCanReconnectAndAreGreetedAgain) {
    StartServerWithScenario(R"({"onConnect": [{"commandFamily": 0, "command": 3}]})");
    auto first = Connected();
    ASSERT_EQ(first->ReadEnvelope(), kConnectSuccess);
    // The push comes just before the close and must still be delivered: closing sends what is
    // queued first.
    server->Push({1, 1031, "before close"});
    server->CloseAllClients();
    EXPECT_EQ(first->ReadEnvelope(), (Envelope{1, 1031, "before close"}));
    EXPECT_TRUE(first->WaitClosed());
    // Waits until the server has noticed the close, so that the count of 1 below can only be the
    // second client.
    EXPECT_TRUE(server->WaitForClientCount(0, kWait));

    auto second = Connected();
    EXPECT_EQ(second->ReadEnvelope(), kConnectSuccess);
    EXPECT_TRUE(server->WaitForClientCount(1, kWait));
    // ConnectionCount is the total since the start and does not fall on a close, unlike the number
    // of clients connected now.
    EXPECT_EQ(server->ConnectionCount(), 2u);
}

TEST_P(DevServerSessionTest, BadPayloadsAreLoggedAndTheSessionGoesOn) {
    Dev::DevServerOptions options;
    options.scenarioFile = kDefaultScenario;
    StartServer(options);
    auto client = Connected();
    ASSERT_EQ(client->ReadEnvelope(), kConnectSuccess);
    // Each bad input fails one stage later than the one before: Base64, UTF-8, JSON object, then
    // the type of commandFamily, which is a string here. Each stage has its own warning, checked
    // at the end.
    client->SendPayload("%%% not base64");
    client->SendText("\xff\xfe not UTF-8");
    client->SendText("[1, 2]");
    client->SendText(R"({"commandFamily": "0", "command": 1, "data": ""})");
    // The login is answered on the same connection, so none of the four closed it. It is also the
    // only one recorded as received.
    client->SendEnvelope(kLogin);
    EXPECT_EQ(client->ReadEnvelope(), (Envelope{1, 1000, ""}));
    ASSERT_TRUE(server->WaitForEnvelope(0, 1, kWait).has_value());
    EXPECT_EQ(server->ReceivedEnvelopes().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Base64"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "not valid UTF-8"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "not a JSON object"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "no integer \"commandFamily\""));
}

// The transport's name becomes part of the test's name, so a failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(Transports, DevServerSessionTest,
                         testing::Values(Dev::TransportKind::TCP, Dev::TransportKind::WEBSOCKET),
                         [](const auto& info) { return std::string(Dev::TransportName(info.param)); });

// Tests of the TCP framing, which WebSocket does not have. The client is declared after the server
// and so is destroyed first.
class DevServerTcpTest : public testing::Test {
protected:
    // Sets the scenario itself, replacing one given in the options, and reads the greeting. The
    // tests choose only the timing and start with an empty link.
    void Start(Dev::DevServerOptions options) {
        options.scenarioJson = R"({"onConnect": [{"commandFamily": 0, "command": 3}],
                                   "replies": [{"commandFamily": 0, "command": 1,
                                                "send": [{"commandFamily": 1, "command": 1000}]}]})";
        server = std::make_unique<Dev::DevServer>(std::move(options));
        ASSERT_TRUE(server->Start()) << server->Error();
        ASSERT_TRUE(client.Connect(server->TcpPort()));
        ASSERT_EQ(client.ReadEnvelope(), kConnectSuccess);
    }

    std::unique_ptr<Dev::DevServer> server;
    TestTcpClient client;
};

TEST_F(DevServerTcpTest, IdleLinkGetsHeartbeatsAndTheClientsAreIgnored) {
    Dev::DevServerOptions options;
    options.heartbeatIntervalMs = 20;
    Start(options);
    EXPECT_TRUE(client.WaitHeartbeat());
    // Two heartbeats in one write, followed by a login. The server has to step over both without
    // answering or recording them, hence one received envelope.
    client.SendRaw(Wire::FrameCodec::Heartbeat() + Wire::FrameCodec::Heartbeat());
    client.SendEnvelope(kLogin);
    EXPECT_EQ(client.ReadEnvelope(), (Envelope{1, 1000, ""}));
    EXPECT_EQ(server->ReceivedEnvelopes().size(), 1u);
}

TEST_F(DevServerTcpTest, SilentClientIsDropped) {
    Dev::DevServerOptions options;
    options.heartbeatIntervalMs = 0;
    // The client sends nothing after connecting, so 50 ms of silence is enough for the server to
    // close the link.
    options.receiveTimeoutMs = 50;
    Start(options);
    EXPECT_TRUE(client.WaitClosed());
}

TEST_F(DevServerTcpTest, FrameSplitAcrossWritesIsReadOnce) {
    Start({});
    const auto frame = Wire::FrameCodec::EncodeFrame(Wire::PayloadCodec::Encode(kLogin.ToJson())).value();
    // A frame starts with a three-byte length. The first write ends inside it, the second brings
    // its last byte and four bytes of payload, and the third the rest, so the server must keep
    // both a partial length and a partial payload.
    client.SendRaw(frame.substr(0, 2));
    client.SendRaw(frame.substr(2, 5));
    client.SendRaw(frame.substr(7));
    EXPECT_EQ(client.ReadEnvelope(), (Envelope{1, 1000, ""}));
    EXPECT_EQ(server->WaitForEnvelope(0, 1, kWait)->envelope, kLogin);
    EXPECT_EQ(server->ReceivedEnvelopes().size(), 1u);
}

TEST_F(DevServerTcpTest, RawBytesGoOutUnframed) {
    Start({});
    const auto frame =
        Wire::FrameCodec::EncodeFrame(Wire::PayloadCodec::Encode(Envelope{1, 1031, "x"}.ToJson())).value();
    // The pieces cut across frame borders: one byte of the length, then the rest of the frame with
    // two of a heartbeat's three zero bytes, then the last zero and a new frame. The client must
    // find one envelope, one heartbeat and the payload "A".
    server->PushRawBytes(frame.substr(0, 1));
    server->PushRawBytes(frame.substr(1) + std::string("\0\0", 2));
    // The length 5 is given because the text contains zero bytes, which would end it early. "A" is
    // a separate literal, as \x01A would be read as one escape; the bytes 0, 0, 1 are the length
    // of the payload "A".
    server->PushRawBytes(
        std::string("\0"
                    "\0\0\x01"
                    "A",
                    5));  // ends the heartbeat, then a frame "A"
    EXPECT_EQ(client.ReadEnvelope(), (Envelope{1, 1031, "x"}));
    EXPECT_EQ(client.ReadPayload(), "A");
    EXPECT_EQ(client.heartbeats, 1u);
}

TEST(DevServerWsTest, TextMessagesAreIgnoredBothWays) {
    engine::LogCapture log;
    Dev::DevServerOptions options;
    options.scenarioFile = kDefaultScenario;
    Dev::DevServer server(options);
    ASSERT_TRUE(server.Start()) << server.Error();
    TestWsClient client;
    ASSERT_TRUE(client.Connect(server.WsPort()));
    ASSERT_EQ(client.ReadEnvelope(), kConnectSuccess);
    // The content is a valid login, so it is ignored for being a text message and not for what it
    // says.
    client.SendTextMessage(Wire::PayloadCodec::Encode(kLogin.ToJson()));
    server.PushWebSocketText("text from the server");
    // Sent after the text message, so once this envelope has been read the text has already passed
    // through the client and its list can be checked.
    server.Push({1, 1031, "after the text"});
    EXPECT_EQ(client.ReadEnvelope(), (Envelope{1, 1031, "after the text"}));
    EXPECT_EQ(client.textMessages, std::vector<std::string>{"text from the server"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "ignored a text message"));
    EXPECT_TRUE(server.ReceivedEnvelopes().empty());
}

TEST(DevServerStartTest, PortInUseOrBadScenarioFailsTheStart) {
    Dev::DevServer first(Dev::DevServerOptions{});
    ASSERT_TRUE(first.Start()) << first.Error();

    Dev::DevServerOptions clash;
    // Takes the port that the running server reports, so the clash is certain and no fixed number
    // is needed.
    clash.wsPort = first.WsPort();
    Dev::DevServer second(clash);
    EXPECT_FALSE(second.Start());
    EXPECT_NE(second.Error().find(std::to_string(first.WsPort())), std::string::npos) << second.Error();

    Dev::DevServerOptions bad;
    // Valid JSON but no commandFamily. A scenario is checked at the start, and the error names the
    // missing field.
    bad.scenarioJson = R"({"onConnect": [{"command": 3}]})";
    Dev::DevServer third(bad);
    EXPECT_FALSE(third.Start());
    EXPECT_NE(third.Error().find("commandFamily"), std::string::npos) << third.Error();

    Dev::DevServerOptions broken;
    // A real file that is not JSON. The error must begin with its path and the line, here 1; rfind
    // with position 0 matches only at the beginning of the text.
    broken.scenarioFile = std::string(CLIENT_SOURCE_DIR) + "/tools/devserver/scenarios/README.md";
    Dev::DevServer fourth(broken);
    EXPECT_FALSE(fourth.Start());
    EXPECT_EQ(fourth.Error().rfind(broken.scenarioFile + ":1: scenario is not JSON", 0), 0u) << fourth.Error();
}

}  // namespace
