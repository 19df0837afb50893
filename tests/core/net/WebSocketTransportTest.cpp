// The WebSocket transport against the development server: address, opening, both directions, the server's
// close, a link that cannot open, the receive path's bad input, closing, and a server that breaks the
// protocol and never closes.
#include "core/net/transport/WebSocketServerConnection.hpp"
#include "core/net/wire/Base64.hpp"
#include "tests/core/net/LinkFixture.hpp"
#include "tests/core/net/LoopbackPeer.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <string>
#include <thread>

namespace {

// Must match the onConnect message in the scenario given to the server in SetUp, because
// OpenAndGreet compares the full JSON text.
const Dev::Envelope kConnectSuccess{0, 3, ""};

// Runs the real client transport against a development server in the same process. The probe keeps
// what the transport reports: events holds everything as text in order, messages holds the
// received texts, and closed counts the closes.
class WebSocketTransportTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        Dev::DevServerOptions options;
        options.scenarioJson = R"({"onConnect": [{"commandFamily": 0, "command": 3}]})";
        server = std::make_unique<Dev::DevServer>(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server->Start()) << server->Error();
    }
    void ReleaseTransports() override { transport.reset(); }

    void Open(int port) {
        transport = std::make_shared<WebSocketServerConnection>();
        transport->CreateConnection("127.0.0.1", port);
    }
    // Open and wait for the server's first message.
    void OpenAndGreet() {
        // After this the greeting is already the first entry in probe->messages and the second in
        // probe->events, and later counts in the tests include it.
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
    // The blank line ends the HTTP upgrade request. Waiting for it proves that the TCP connection
    // is up and the request has gone out, so the link is held in the middle of its handshake when
    // Send is called.
    ASSERT_TRUE(PumpUntil([&] { return peer.Received().find("\r\n\r\n") != std::string::npos; }));
    EXPECT_EQ(transport->state(), WebSocketSession::State::CONNECTING);
    transport->Send(R"({"commandFamily":1,"command":1023,"data":""})");
    // Gives a wrongly queued or written message time to arrive before the bytes are examined.
    PumpFor(100ms);
    const std::string received = peer.Received();
    // The blank line takes four bytes, so its position plus 4 equals the total size when the
    // upgrade request is all that was received.
    EXPECT_EQ(received.find("\r\n\r\n") + 4, received.size()) << "something followed the upgrade request";
    transport->Close();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed == 1; }));
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

// The port has no listener, so the connection attempt fails. The extra pumping after the first
// close gives a second report time to show up, and the exact event count would then fail.
TEST_F(WebSocketTransportTest, LinkThatCannotOpenReportsItsErrorThenOneClose) {
    Open(LoopbackPeer::UnusedPort());
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    PumpFor(100ms);
    ASSERT_EQ(probe->events.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test and leaves
    // the port and the system's error text open.
    EXPECT_EQ(probe->events[0].rfind("ERROR Cannot connect to ws://127.0.0.1:", 0), 0u) << probe->events[0];
    EXPECT_EQ(probe->events[1], "CLOSED");
    EXPECT_EQ(transport->state(), WebSocketSession::State::CLOSED);
}

TEST_F(WebSocketTransportTest, ServerCloseEndsTheLinkAfterWhatItSent) {
    OpenAndGreet();
    // The close follows the two messages at once. The expected list shows that both are still
    // delivered, in order, before CLOSED.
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
    // Three inputs that must not reach the listener: characters outside the Base64 alphabet, valid
    // Base64 whose bytes are not valid UTF-8, and a sound envelope sent as a text message. The
    // link has to stay open through all of them.
    server->PushPayload("!!!!");
    server->PushPayload(Wire::Base64::Encode("ok \xC0\xAF"));
    server->PushWebSocketText(Wire::Base64::Encode(Dev::Envelope{1, 1000, ""}.ToJson()));
    // A good message sent last serves as a marker. Messages arrive in order, so once it is the
    // second entry after the greeting, the three before it have been dealt with.
    server->Push({1, 1037, ""});
    ASSERT_TRUE(PumpUntil([&] { return probe->messages.size() == 2; }));
    EXPECT_EQ(probe->messages.back(), Dev::Envelope({1, 1037, ""}).ToJson());
    // Two and not three: the text message is skipped without this log line.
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
    // No pumping happens between CreateConnection and Close, so the close is requested before the
    // link can report that it opened. It still has to end in one CLOSED, which brings the shared
    // count from 1 to 2.
    early->Close();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 1; }));
    PumpFor(100ms);
    EXPECT_EQ(probe->closed, 2);
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

// A server that completes the opening handshake, writes one raw frame, then neither reads nor closes:
// the client's close frame is never answered.
class SilentBrokenServer {
public:
    // Port 0 lets the system choose a free port, which is read before the thread starts, so port()
    // is valid as soon as the constructor returns. The thread serves one client and then ends. It
    // starts in the constructor body, when all members it uses have been built.
    explicit SilentBrokenServer(std::string frame)
        : frame_(std::move(frame)), acceptor_(ioc_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] {
            boost::system::error_code error;
            boost::asio::ip::tcp::socket socket(ioc_);
            acceptor_.accept(socket, error);
            if (error) {
                return;
            }
            // The stream is a member so that the socket stays open after the thread has ended. As
            // a local it would close the connection, and the client would see the end of the link
            // instead of silence.
            ws_ = std::make_unique<boost::beast::websocket::stream<boost::asio::ip::tcp::socket>>(
                std::move(socket));
            ws_->accept(error);
            if (!error) {
                // Writing to the socket under the WebSocket stream bypasses Beast's framing, so
                // the bytes go out exactly as given.
                boost::asio::write(ws_->next_layer(), boost::asio::buffer(frame_), error);
            }
        });
    }
    // Joining comes first because the thread assigns ws_, which is read here. The thread blocks in
    // accept until a client connects, so a test must connect to the server before it is destroyed.
    ~SilentBrokenServer() {
        thread_.join();
        boost::system::error_code ignored;
        if (ws_) {
            ws_->next_layer().close(ignored);
        }
        acceptor_.close(ignored);
    }
    int port() const { return port_; }

private:
    std::string frame_;
    boost::asio::io_context ioc_;
    // Built from ioc_, so it must stay declared after it.
    boost::asio::ip::tcp::acceptor acceptor_;
    std::unique_ptr<boost::beast::websocket::stream<boost::asio::ip::tcp::socket>> ws_;
    int port_ = 0;
    std::thread thread_;
};

struct BrokenFrameCase {
    const char* name;
    std::string frame;
    friend void PrintTo(const BrokenFrameCase& c, std::ostream* os) { *os << c.name; }
};

class WebSocketProtocolErrorTest : public LinkFixture, public ::testing::WithParamInterface<BrokenFrameCase> {
protected:
    void ReleaseTransports() override { transport.reset(); }
    std::shared_ptr<WebSocketServerConnection> transport;
};

// The server leaves the client's close unanswered, so the link can end only by its own time limit.
// The limit is set to 300 ms, the check allows 3 s for slow machines, and PumpUntil gives up after
// 5 s.
TEST_P(WebSocketProtocolErrorTest, ClosingIsBoundedAndReportedOnce) {
    SilentBrokenServer server(GetParam().frame);
    TransportSettings settings;
    settings.closeHandshakeMs = 300;
    transport = std::make_shared<WebSocketServerConnection>(settings);
    transport->CreateConnection("127.0.0.1", server.port());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }, 5s)) << "the link waits for the server's close";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    PumpFor(200ms);
    ASSERT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0], "OPEN");
    EXPECT_EQ(probe->events[1].rfind("ERROR The server did not answer the close", 0), 0u) << probe->events[1];
    EXPECT_EQ(probe->events[2], "CLOSED");
    EXPECT_EQ(transport->state(), WebSocketSession::State::CLOSED);
    // The protocol error itself goes to the log as a warning. The one ERROR event is about the
    // unanswered close.
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "broke the protocol"));
}

// The lengths are passed explicitly because some frames contain a zero byte, where a string built
// from a plain literal would end early. In the last case the frame announces a length of 2^63 - 1
// and sends no payload at all.
INSTANTIATE_TEST_SUITE_P(
    BadServerFrames, WebSocketProtocolErrorTest,
    ::testing::Values(BrokenFrameCase{"ReservedBits", std::string("\xC2\x00", 2)},
                      BrokenFrameCase{"BadOpcode", std::string("\x83\x00", 2)},
                      BrokenFrameCase{"MaskedByTheServer", std::string("\x82\x81\x01\x02\x03\x04\x41", 7)},
                      BrokenFrameCase{"TextNotUtf8", std::string("\x81\x02\xC0\xAF", 4)},
                      BrokenFrameCase{"LengthOfTwoTo63Minus1",
                                      std::string("\x82\x7F\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10)}),
    [](const ::testing::TestParamInfo<BrokenFrameCase>& info) { return std::string(info.param.name); });

}  // namespace
