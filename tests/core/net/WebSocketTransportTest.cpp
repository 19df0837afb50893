// The WebSocket transport against the development server: address, opening, both directions, the server's
// close, a link that cannot open, the receive path's bad input, and closing.
#include "core/net/transport/WebSocketServerConnection.hpp"
#include "core/net/wire/Base64.hpp"
#include "tests/core/net/LinkFixture.hpp"
#include "tests/core/net/LoopbackPeer.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

namespace {

const Dev::Envelope kConnectSuccess{0, 3, ""};

class WebSocketTransportTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        Dev::DevServerOptions options;
        options.scenarioJson = R"({"onConnect": [{"commandFamily": 0, "command": 3}]})";
        server = std::make_unique<Dev::DevServer>(options);
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    void ReleaseTransports() override { transport.reset(); }

    void Open(int port) {
        transport = std::make_shared<WebSocketServerConnection>();
        transport->CreateConnection("127.0.0.1", port);
    }
    // Open and wait for the server's first message.
    void OpenAndGreet() {
        Open(server->WsPort());
        ASSERT_TRUE(PumpUntil([&] { return !probe->messages.empty(); }));
        ASSERT_EQ(probe->messages.front(), kConnectSuccess.ToJson());
    }

    std::unique_ptr<Dev::DevServer> server;
    std::shared_ptr<WebSocketServerConnection> transport;
};

TEST(WebSocketAddress, IsTheHostAndTheDecimalPortInTheFormat) {
    EXPECT_EQ(WebSocketServerConnection::Address("127.0.0.1", 7778), "ws://127.0.0.1:7778");
    EXPECT_EQ(WebSocketServerConnection::Address("game.example", 80), "ws://game.example:80");
}

TEST_F(WebSocketTransportTest, OpensAndCarriesEnvelopesBothWays) {
    OpenAndGreet();
    EXPECT_EQ(probe->events.front(), "OPEN");
    EXPECT_EQ(transport->state(), WebSocketSession::State::OPEN);
    transport->Send(R"({"commandFamily":1,"command":1023,"data":""})");
    const auto received = server->WaitForEnvelope(1, 1023, 5s);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->transport, Dev::TransportKind::WEBSOCKET);
    EXPECT_EQ(received->envelope.data, "");
}

TEST_F(WebSocketTransportTest, SendWhileTheLinkIsStillOpeningIsDropped) {
    LoopbackPeer peer;  // takes the TCP connection and never answers the handshake
    Open(peer.port());
    ASSERT_TRUE(PumpUntil([&] { return peer.Received().find("\r\n\r\n") != std::string::npos; }));
    EXPECT_EQ(transport->state(), WebSocketSession::State::CONNECTING);
    transport->Send(R"({"commandFamily":1,"command":1023,"data":""})");
    PumpFor(100ms);
    const std::string received = peer.Received();
    EXPECT_EQ(received.find("\r\n\r\n") + 4, received.size()) << "something followed the upgrade request";
    transport->Close();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

TEST_F(WebSocketTransportTest, LinkThatCannotOpenReportsItsErrorThenOneClose) {
    Open(LoopbackPeer::UnusedPort());
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    PumpFor(100ms);
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[0].rfind("ERROR Cannot connect to ws://127.0.0.1:", 0), 0u) << probe->events[0];
    EXPECT_EQ(probe->events[1], "CLOSED");
    EXPECT_EQ(transport->state(), WebSocketSession::State::CLOSED);
}

TEST_F(WebSocketTransportTest, ServerCloseEndsTheLinkAfterWhatItSent) {
    OpenAndGreet();
    server->Push({1, 1000, ""});
    server->Push({1, 1001, "1"});
    server->CloseAllClients();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    PumpFor(50ms);
    const std::vector<std::string> expected{"OPEN", "MESSAGE " + kConnectSuccess.ToJson(),
                                            "MESSAGE " + Dev::Envelope{1, 1000, ""}.ToJson(),
                                            "MESSAGE " + Dev::Envelope{1, 1001, "1"}.ToJson(), "CLOSED"};
    EXPECT_EQ(probe->events, expected);
}

TEST_F(WebSocketTransportTest, BadPayloadsAndTextMessagesAreSkipped) {
    OpenAndGreet();
    server->PushPayload("!!!!");
    server->PushPayload(Wire::Base64::Encode("ok \xC0\xAF"));
    server->PushWebSocketText(Wire::Base64::Encode(Dev::Envelope{1, 1000, ""}.ToJson()));
    server->Push({1, 1037, ""});
    ASSERT_TRUE(PumpUntil([&] { return probe->messages.size() == 2; }));
    EXPECT_EQ(probe->messages.back(), Dev::Envelope({1, 1037, ""}).ToJson());
    EXPECT_EQ(log.Count("does not decode"), 2u);
    EXPECT_EQ(probe->closed, 0);
}

TEST_F(WebSocketTransportTest, ClosingTwiceOrBeforeOpeningEndsOnce) {
    OpenAndGreet();
    transport->Close();
    transport->Close();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));

    auto early = std::make_shared<WebSocketServerConnection>();
    early->CreateConnection("127.0.0.1", server->WsPort());
    early->Close();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 1; }));
    PumpFor(100ms);
    EXPECT_EQ(probe->closed, 2);
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

}  // namespace
