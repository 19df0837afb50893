// The TCP transport against a raw loopback peer: framing, the receive path's bad input, the link's
// endings, heartbeat timing, closing, and a peer that stops reading.
#include "core/net/transport/IPSocketServerConnection.hpp"
#include "core/net/wire/Base64.hpp"
#include "tests/core/net/LinkFixture.hpp"
#include "tests/core/net/LoopbackPeer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Owns the transport under test and drops it in ReleaseTransports, before the teardown shuts the
// runtime down.
class TcpTransportTest : public LinkFixture {
protected:
    void ReleaseTransports() override { transport.reset(); }

    // Time on this clock stands still until a test advances it, so no heartbeat falls due unasked
    // and the peer's received bytes can be compared exactly.
    TransportSettings FrozenClock() {
        TransportSettings settings;
        settings.clock = clock;
        return settings;
    }
    void Connect(const std::string& host, int port, TransportSettings settings) {
        transport = std::make_shared<IPSocketServerConnection>(std::move(settings));
        transport->CreateConnection(host, port);
    }
    // Returns once the peer has accepted. The assertion leaves only this helper, not the calling
    // test, which goes on with the failure recorded.
    void Connect(LoopbackPeer& peer, TransportSettings settings) {
        Connect("127.0.0.1", peer.port(), std::move(settings));
        ASSERT_TRUE(peer.WaitForClient());
    }

    // Shared with the transport through its settings, so advancing it here is seen by the link's
    // threads.
    std::shared_ptr<TestLinkClock> clock = std::make_shared<TestLinkClock>();
    std::shared_ptr<IPSocketServerConnection> transport;
};

TEST_F(TcpTransportTest, FramesEnvelopesBothWays) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    const std::string sent = R"({"commandFamily":1,"command":1023,"data":""})";  // 44 bytes: 60 in Base64
    transport->Send(sent);
    // The header is the payload's length in three bytes, highest first: 00 00 3C is 60, the length
    // of the Base64 text and not of the 44 bytes of JSON. The explicit 3 is needed because the
    // leading zero bytes would otherwise end the literal.
    const std::string expected = std::string("\x00\x00\x3C", 3) + Wire::Base64::Encode(sent);
    ASSERT_TRUE(peer.WaitForBytes(expected.size()));
    EXPECT_EQ(peer.Received(), expected);

    // The Cyrillic text checks that multi-byte UTF-8 comes through the decoding unchanged.
    const std::string reply = "{\"commandFamily\":0,\"command\":3,\"data\":\"Привет\"}";
    peer.Write(EnvelopeFrame(reply));
    ASSERT_TRUE(PumpUntil([&] { return !probe->messages.empty(); }));
    EXPECT_EQ(probe->messages, std::vector<std::string>{reply});
    EXPECT_EQ(probe->closed, 0);
}

// Each case writes something before a good frame; the good frame must still arrive and the link live on.
struct ReceiveCase {
    const char* name;
    std::function<void(LoopbackPeer&)> write;
    // Messages that the case's own input is expected to deliver ahead of the good one; empty when
    // the input is unusable.
    std::vector<std::string> deliveredBefore;
    const char* logLine;  // empty: nothing logged
};

void PrintTo(const ReceiveCase& c, std::ostream* os) {
    *os << c.name;
}

class TcpReceiveTest : public TcpTransportTest, public ::testing::WithParamInterface<ReceiveCase> {};

TEST_P(TcpReceiveTest, KeepsDeliveringAfterIt) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    GetParam().write(peer);
    peer.Write(EnvelopeFrame("good"));
    // Waits for "good" as the last message, not just for some message, since a few cases deliver
    // one of their own first.
    ASSERT_TRUE(PumpUntil([&] { return !probe->messages.empty() && probe->messages.back() == "good"; }));
    std::vector<std::string> expected = GetParam().deliveredBefore;
    expected.push_back("good");
    // Comparing the whole list also proves that a payload which does not decode produces no
    // message at all, not even an empty one.
    EXPECT_EQ(probe->messages, expected);
    EXPECT_EQ(probe->closed, 0);
    // A bad payload is a matter for the log; CONNECTION_ERROR is kept for what ends the link.
    EXPECT_EQ(probe->Count("ERROR"), 0u);
    if (*GetParam().logLine) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, GetParam().logLine));
    }
}

// In the longest case the header FF FF FF announces 16,777,215 bytes, the most that three bytes
// can express. That is one short of a multiple of 4, so the payload is no complete Base64 text;
// the reader still has to consume all of it to find the good frame behind it.
INSTANTIATE_TEST_SUITE_P(
    BadAndOddInput, TcpReceiveTest,
    ::testing::Values(
        ReceiveCase{"GarbageBase64",
                    [](LoopbackPeer& p) { p.Write(LinkFixture::Frame("!!!!")); },
                    {},
                    "does not decode"},
        ReceiveCase{"InvalidUtf8",
                    [](LoopbackPeer& p) { p.Write(LinkFixture::Frame(Wire::Base64::Encode("ok \xC0\xAF"))); },
                    {},
                    "does not decode"},
        ReceiveCase{"FrameSplitOverManySegments",
                    [](LoopbackPeer& p) {
                        for (char byte : LinkFixture::EnvelopeFrame("split")) {
                            p.Write(std::string(1, byte));
                            // The pause, together with the peer's disabled coalescing, makes it
                            // likely that the bytes really arrive one by one.
                            std::this_thread::sleep_for(1ms);
                        }
                    },
                    {"split"},
                    ""},
        ReceiveCase{"HeartbeatsBetweenFrames",
                    [](LoopbackPeer& p) {
                        // A heartbeat is a header with length 0, three zero bytes, so these nine
                        // are three heartbeats in a row. None of them may appear as a message.
                        p.Write(std::string(9, '\0'));
                        p.Write(LinkFixture::EnvelopeFrame("between"));
                        p.Write(std::string(3, '\0'));
                    },
                    {"between"},
                    ""},
        ReceiveCase{"LongestFrameFFFFFF",
                    [](LoopbackPeer& p) { p.Write("\xFF\xFF\xFF" + std::string(16'777'215, 'A')); },
                    {},
                    "does not decode"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case ends the link one way: one CONNECTION_ERROR naming why, then exactly one CONNECTION_CLOSED.
struct EndingCase {
    const char* name;
    const char* host;  // null: the peer's
    int receiveTimeoutMs;
    // Null in the cases that name a host; the test does not call it there, as the peer never gets
    // a client.
    std::function<void(LoopbackPeer&)> act;
    // Needs only to occur somewhere in the recorded error, so the cases can leave out variable
    // parts such as the port.
    const char* error;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class TcpEndingTest : public TcpTransportTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TcpEndingTest, ReportsOneErrorThenOneClose) {
    const EndingCase& c = GetParam();
    // Keeps the default clock, because the silence case needs time that really passes.
    TransportSettings settings;
    settings.receiveTimeoutMs = c.receiveTimeoutMs;
    LoopbackPeer peer;
    if (c.host) {
        // The peer goes unused here. The port has no listener, which causes the refusal in one
        // case and plays no part in the other, where the name has no address.
        Connect(c.host, LoopbackPeer::UnusedPort(), settings);
    } else {
        Connect(peer, settings);
        c.act(peer);
    }
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    // Goes on after the first CLOSED so that a second error or close would be counted.
    PumpFor(100ms);
    EXPECT_EQ(probe->closed, 1);
    // Must stop the test on failure: without an ERROR event IndexOf gives -1, and the lines below
    // use it as an index.
    ASSERT_EQ(probe->Count("ERROR"), 1u);
    EXPECT_LT(probe->IndexOf("ERROR"), probe->IndexOf("CLOSED"));
    EXPECT_NE(probe->events[static_cast<size_t>(probe->IndexOf("ERROR"))].find(c.error), std::string::npos)
        << probe->events[static_cast<size_t>(probe->IndexOf("ERROR"))];
    EXPECT_TRUE(transport->IsClosed());
}

// The 62,000 ms timeout is far longer than PumpUntil's 10 s, so in those cases a timeout cannot
// pass for the expected ending. Only the silence case shortens it, to 200 ms.
INSTANTIATE_TEST_SUITE_P(
    Endings, TcpEndingTest,
    ::testing::Values(EndingCase{"PeerCloses", nullptr, 62'000, [](LoopbackPeer& p) { p.CloseClient(); },
                                 "Receive (arr)<=0"},
                      EndingCase{"PeerClosesMidFrame", nullptr, 62'000,
                                 [](LoopbackPeer& p) {
                                     // The header promises 16 bytes (hex 10) and three follow, so
                                     // the stream ends within a payload and gets a different error
                                     // from an end between frames.
                                     p.Write(std::string("\x00\x00\x10", 3) + "abc");
                                     p.CloseClient();
                                 },
                                 "inside a frame"},
                      EndingCase{"SilencePastTheTimeOut", nullptr, 200, [](LoopbackPeer&) {},
                                 "Receive timed out after 200 ms"},
                      EndingCase{"RefusedConnection", "127.0.0.1", 62'000, nullptr,
                                 "Cannot connect to 127.0.0.1:"},
                      EndingCase{"HostNameWithoutAddress", "no-such-host.invalid", 62'000, nullptr,
                                 "No address for host 'no-such-host.invalid'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpTransportTest, DeliversWhatArrivedBeforeTheEndFirst) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    // all of it arrives before the first frame looks at the inbox
    peer.Write(EnvelopeFrame("one") + EnvelopeFrame("two") + EnvelopeFrame("three"));
    // The end follows the three frames at once, so the error must queue behind messages already
    // received instead of overtaking them.
    peer.CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    // Three messages, one error and one close. A fatal check, as the lines below index the list
    // directly.
    ASSERT_EQ(probe->events.size(), 5u);
    EXPECT_EQ(probe->events[0], "MESSAGE one");
    EXPECT_EQ(probe->events[1], "MESSAGE two");
    EXPECT_EQ(probe->events[2], "MESSAGE three");
    EXPECT_EQ(probe->events[3].rfind("ERROR Receive (arr)<=0", 0), 0u);
    EXPECT_EQ(probe->events[4], "CLOSED");
}

TEST_F(TcpTransportTest, FramesTheLongestPayloadAndRefusesOneByteMore) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    // Written out with try and catch because the exception's text is checked too: it has to begin
    // with "data".
    try {
        transport->SendBytes(std::string(16'777'216, 'x'));
        ADD_FAILURE() << "a payload of 2^24 bytes was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()).rfind("data", 0), 0u) << e.what();
    }
    // One byte less than 2^24 just fits the three-byte length. It also shows that the refused
    // payload left the link usable.
    transport->SendBytes(std::string(16'777'215, 'x'));
    // A small frame behind the huge one proves that the stream is still aligned where the long
    // payload ends.
    transport->Send("after");
    const std::string tail = EnvelopeFrame("after");
    // Header, payload and the second frame together come to more than 16 MB, hence the longer
    // limit.
    ASSERT_TRUE(peer.WaitForBytes(3 + 16'777'215 + tail.size(), 30s));
    const std::string received = peer.Received();
    EXPECT_EQ(received.substr(0, 3), "\xFF\xFF\xFF");
    // The first byte after the header that is not an x must be at 3 + 16,777,215, where the next
    // frame's header begins with a zero byte.
    EXPECT_EQ(received.find_first_not_of('x', 3), 3u + 16'777'215);
    EXPECT_EQ(received.substr(3 + 16'777'215), tail);
    PumpFor(20ms);
    EXPECT_EQ(probe->closed, 0);
}

TEST_F(TcpTransportTest, HeartbeatGoesOutOnlyAfterMoreThanTheIntervalWithoutAWrite) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    // exactly the interval since the transport was made: not yet
    clock->Advance(1.0);
    // The test clock stands still during this sleep. It merely gives the writer about ten chances
    // to send a heartbeat too early.
    std::this_thread::sleep_for(100ms);  // the writer looks every 10 ms
    // Writing restarts the interval, so the following second is measured from this message.
    transport->Send("x");
    const std::string message = EnvelopeFrame("x");
    ASSERT_TRUE(peer.WaitForBytes(message.size()));
    EXPECT_EQ(peer.Received(), message) << "a heartbeat went out after exactly one second";

    clock->Advance(1.0);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(peer.Received(), message) << "a heartbeat went out one second after the last write";

    // Now 1.001 s have passed since the last write. The interval must be exceeded, not just
    // reached, before the three zero bytes go out.
    clock->Advance(0.001);
    ASSERT_TRUE(peer.WaitForBytes(message.size() + 3));
    EXPECT_EQ(peer.Received(), message + std::string(3, '\0'));
}

// However Close() comes, the link reports its end once and nothing else.
struct CloseCase {
    const char* name;
    // Receives a transport that has not been connected yet, so that a case decides for itself in
    // which order to connect and close.
    std::function<void(IPSocketServerConnection&, LoopbackPeer&)> run;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class TcpCloseTest : public TcpTransportTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TcpCloseTest, ReportsOneCloseAndNoError) {
    LoopbackPeer peer;
    // Built directly and not through Connect, which would already create the connection and rule
    // out closing before it.
    transport = std::make_shared<IPSocketServerConnection>(FrozenClock());
    GetParam().run(*transport, peer);
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    PumpFor(50ms);
    EXPECT_EQ(probe->closed, 1);
    // An end that the client asked for is not an error, unlike the endings in TcpEndingTest.
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Closing, TcpCloseTest,
                         ::testing::Values(CloseCase{"BeforeTheConnectStepEnds",
                                                     [](IPSocketServerConnection& t, LoopbackPeer& p) {
                                                         t.CreateConnection("127.0.0.1", p.port());
                                                         // Called with no wait for the peer, so the connect
                                                         // step may still be under way.
                                                         t.Close();
                                                     }},
                                           CloseCase{"BeforeCreateConnection",
                                                     [](IPSocketServerConnection& t, LoopbackPeer& p) {
                                                         t.Close();
                                                         // Comes after Close and must not bring the transport
                                                         // back: one CLOSED is still expected, and no error.
                                                         t.CreateConnection("127.0.0.1", p.port());
                                                     }},
                                           CloseCase{"Twice",
                                                     [](IPSocketServerConnection& t, LoopbackPeer& p) {
                                                         t.CreateConnection("127.0.0.1", p.port());
                                                         // Makes sure the link is up, so that the two closes
                                                         // below act on a live connection.
                                                         ASSERT_TRUE(p.WaitForClient());
                                                         t.Close();
                                                         t.Close();
                                                     }},
                                           CloseCase{"FromAnotherThreadWhileTheReaderWaits",
                                                     [](IPSocketServerConnection& t, LoopbackPeer& p) {
                                                         t.CreateConnection("127.0.0.1", p.port());
                                                         ASSERT_TRUE(p.WaitForClient());
                                                         // Joined at once, so Close has returned on the other
                                                         // thread before the peer is checked.
                                                         std::thread([&t] { t.Close(); }).join();
                                                         // The peer must see the stream end, which shows that
                                                         // closing reached the socket and not just the
                                                         // transport's own state.
                                                         EXPECT_TRUE(p.WaitForEnd());
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TcpTransportTest, PeerThatStopsReadingDoesNotStallTheFrameLoop) {
    LoopbackPeer peer(LoopbackPeer::Reading::OFF);
    Connect(peer, FrozenClock());
    const std::string megabyte(1 << 20, 'A');
    // Queues 64 MiB in all while the peer reads nothing. If SendBytes or a frame waited for the
    // socket, the loop would hang here.
    for (int i = 0; i < 64; ++i) {
        transport->SendBytes(megabyte);
        engine::Runtime::RunFrame();
    }
    // far more than the socket buffers hold: the writer is stuck, the main thread is not
    EXPECT_GT(transport->QueuedBytes(), 0u);
    transport->Close();  // wakes the blocked writer
    ASSERT_TRUE(PumpUntil([&] { return probe->closed > 0; }));
    EXPECT_EQ(probe->Count("ERROR"), 0u);
}

TEST_F(TcpTransportTest, DetachedTransportNeverReachesTheBus) {
    LoopbackPeer peer;
    Connect(peer, FrozenClock());
    peer.Write(EnvelopeFrame("late"));
    peer.CloseClient();
    // No frame has run since the peer wrote, so the message and the end of the stream have not
    // been delivered yet. Detaching now must keep both from the bus.
    transport->Detach();
    PumpFor(200ms);
    // No message, error or close may be recorded; the 200 ms of frames above gave them time to
    // appear.
    EXPECT_TRUE(probe->events.empty());
}

}  // namespace
