/*
 * Checks the receiving side: envelope text goes into BufferManager::ExecuteCommand, the family
 * picks a buffer, the command picks a handler, and the decoded payload reaches listeners on the
 * bus. DispatchTest builds a manager whose SHOP family is KindsBuffer, Receive wraps a payload for
 * it, and Listen records each published value along with the state of the log at that moment.
 * Listeners are attached before Receive is called, since delivery happens during that call. The
 * later tests cover malformed envelopes, families without a buffer, and what the debug log prints.
 */
#include "core/net/BufferManager.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/Messenger.hpp"
#include "core/net/LoginCommand.hpp"
#include "engine/json/JsonError.hpp"
#include "tests/core/buffers/BufferTestSupport.hpp"

namespace BufferTests {
namespace {

using engine::LogLevel;

constexpr int kShop = static_cast<int>(COMMAND_FAMILY::SHOP);

class DispatchTest : public BufferTest {
protected:
    // What a listener saw, and whether the parse error had been logged by then.
    struct Published {
        // Values of different types are kept as formatted text, so one parameterised test can
        // compare int, long, bool and float results.
        std::string value;
        bool errorLoggedBefore = false;
    };

    // The base SetUp comes first: TypesWithKindsBuffer copies the registered types, which exist
    // once RegisterAllBuffers has run.
    void SetUp() override {
        BufferTest::SetUp();
        manager = std::make_unique<BufferManager>(TypesWithKindsBuffer());
    }

    // T has to be the exact type the command publishes, as Messenger<T> is a separate channel per
    // type. The log is searched inside the callback rather than after Receive, because a later
    // look could not tell whether the error came before or after the publication.
    template <class T>
    void Listen(TEST_COMMAND command) {
        Messenger<T>::AddListener(
            command,
            [this](const T& value) {
                published.push_back(
                    {fmt::format("{}", value), log.Contains(LogLevel::ERROR, "Cannot parse")});
            },
            owner);
    }

    // Returns after the listeners have run, so a test can check its results on the next line.
    // Exceptions from decoding pass through to the caller.
    void Receive(TEST_COMMAND command, const std::string& data) {
        manager->ExecuteCommand(Envelope(kShop, static_cast<int>(command), data));
    }

    std::unique_ptr<BufferManager> manager;
    std::vector<Published> published;
};

// A record command publishes in all three cases; an empty payload and a JSON null both arrive as a
// null pointer, so listeners of such commands must check for it. The key "extra" has no field in
// UnitView and is skipped without an error.
TEST_F(DispatchTest, RecordCommandPublishesTheDecodedRecordOrNone) {
    std::vector<std::shared_ptr<UnitView>> views;
    Messenger<std::shared_ptr<UnitView>>::AddListener(
        TEST_COMMAND::RECORD, [&](const std::shared_ptr<UnitView>& v) { views.push_back(v); }, owner);

    // The id is 2^53 + 1, which a double cannot hold: read through one it would become
    // 9007199254740992, so the check on id proves that integers keep all 64 bits.
    Receive(TEST_COMMAND::RECORD, R"({"id":9007199254740993,"name":"Archer","level":3,"extra":true})");
    Receive(TEST_COMMAND::RECORD, "");
    Receive(TEST_COMMAND::RECORD, "null");

    ASSERT_EQ(views.size(), 3u);
    ASSERT_NE(views[0], nullptr);
    EXPECT_EQ(views[0]->id, 9007199254740993);
    EXPECT_EQ(views[0]->name, "Archer");
    EXPECT_EQ(views[0]->level, 3);
    EXPECT_EQ(views[1], nullptr);
    EXPECT_EQ(views[2], nullptr);
}

// Unlike the scalar commands, which log and publish zero, a record with a wrongly typed field
// throws out of ExecuteCommand. The listener is attached so that the lack of one cannot be what
// fails.
TEST_F(DispatchTest, RecordThatDoesNotFitRaisesTheMapperError) {
    Messenger<std::shared_ptr<UnitView>>::AddListener(
        TEST_COMMAND::RECORD, [](const std::shared_ptr<UnitView>&) {}, owner);
    EXPECT_THROW(Receive(TEST_COMMAND::RECORD, R"({"level":"high"})"), engine::json::JsonError);
}

// The field error holds the start of the log line; the test appends data to it, so "abc" for an
// int must give "Cannot parse int from json - abc".
struct ParseCase {
    TEST_COMMAND command;
    std::string data;
    std::string expected;
    const char* error;  // nullptr when the payload parses
};

class ParseTest : public DispatchTest, public testing::WithParamInterface<ParseCase> {};

// All four types are listened to at once, so a size of 1 also shows that the value went out on no
// other of these channels. A failed parse still publishes: the listener gets 0 or false, and the
// error is in the log by then.
TEST_P(ParseTest, PublishesTheValueOrZeroAfterTheError) {
    const auto& c = GetParam();
    Listen<int>(TEST_COMMAND::INT_VALUE);
    Listen<std::int64_t>(TEST_COMMAND::LONG_VALUE);
    Listen<bool>(TEST_COMMAND::BOOL_VALUE);
    Listen<float>(TEST_COMMAND::FLOAT_VALUE);

    Receive(c.command, c.data);

    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].value, c.expected);
    if (c.error) {
        EXPECT_TRUE(published[0].errorLoggedBefore);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, std::string(c.error) + c.data));
    } else {
        EXPECT_FALSE(log.Contains(LogLevel::ERROR, "Cannot parse"));
    }
}

// The rows mark the edges of the accepted text. Spaces around a number or bool are dropped, one
// plus sign is allowed but "+-5" is not, and bool words ignore case while "1" is refused.
// 2147483648 is one above the int maximum and gives 0 instead of wrapping to a negative number.
// "12x" fails as a whole rather than giving 12, and "1,5" shows that a comma is no decimal point.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParseTest,
    testing::Values(ParseCase{TEST_COMMAND::INT_VALUE, "42", "42", nullptr},
                    ParseCase{TEST_COMMAND::INT_VALUE, " -7 ", "-7", nullptr},
                    ParseCase{TEST_COMMAND::INT_VALUE, "+5", "5", nullptr},
                    ParseCase{TEST_COMMAND::INT_VALUE, "abc", "0", "Cannot parse int from json - "},
                    ParseCase{TEST_COMMAND::INT_VALUE, "2147483648", "0", "Cannot parse int from json - "},
                    ParseCase{TEST_COMMAND::INT_VALUE, "", "0", "Cannot parse int from json - "},
                    ParseCase{TEST_COMMAND::INT_VALUE, "+-5", "0", "Cannot parse int from json - "},
                    ParseCase{TEST_COMMAND::LONG_VALUE, "9223372036854775807", "9223372036854775807",
                              nullptr},
                    ParseCase{TEST_COMMAND::LONG_VALUE, "12x", "0", "Cannot parse long from json - "},
                    ParseCase{TEST_COMMAND::BOOL_VALUE, "true", "true", nullptr},
                    ParseCase{TEST_COMMAND::BOOL_VALUE, " False ", "false", nullptr},
                    ParseCase{TEST_COMMAND::BOOL_VALUE, "1", "false", "Cannot parse bool from json - "},
                    ParseCase{TEST_COMMAND::FLOAT_VALUE, "1.5", "1.5", nullptr},
                    ParseCase{TEST_COMMAND::FLOAT_VALUE, "-2e3", "-2000", nullptr},
                    ParseCase{TEST_COMMAND::FLOAT_VALUE, "1,5", "0", "Cannot parse float from json - "}));

// A text command hands its payload on without reading it as JSON, so stray quotes do no harm; a
// plain command drops its payload and signals the event alone.
TEST_F(DispatchTest, TextAndPlainCommands) {
    std::vector<std::string> texts;
    int plain = 0;
    Messenger<std::string>::AddListener(
        TEST_COMMAND::TEXT, [&](const std::string& t) { texts.push_back(t); }, owner);
    Messenger<>::AddListener(
        TEST_COMMAND::PLAIN, [&] { ++plain; }, owner);

    Receive(TEST_COMMAND::TEXT, "not \"json\" at all");
    Receive(TEST_COMMAND::PLAIN, "ignored");

    EXPECT_EQ(texts, (std::vector<std::string>{"not \"json\" at all"}));
    EXPECT_EQ(plain, 1);
}

TEST_F(DispatchTest, PopupAndTutorialRecordsGoToTheirRoutesAsTheBaseRecord) {
    std::vector<std::string> routed;
    Messenger<std::shared_ptr<QueuedView>>::AddListener(
        TEST_QUEUE_EVENT::SHOW,
        [&](const std::shared_ptr<QueuedView>& v) {
            // The cast holds because AddPopup was registered with OfferView, so the object behind
            // the base pointer is one. QueuedView has no virtual functions, which rules out
            // dynamic_cast here.
            routed.push_back("show:" + static_cast<OfferView&>(*v).title + std::to_string(v->priority));
        },
        owner);
    // A null payload is routed too, as a null pointer, so a listener on a route has to test it
    // before use.
    Messenger<std::shared_ptr<QueuedView>>::AddListener(
        TEST_QUEUE_EVENT::START,
        [&](const std::shared_ptr<QueuedView>& v) { routed.push_back(v ? "start" : "none"); }, owner);

    Receive(TEST_COMMAND::POPUP, R"({"priority":2,"title":"Sale"})");
    Receive(TEST_COMMAND::TUTORIAL, "null");

    EXPECT_EQ(routed, (std::vector<std::string>{"show:Sale2", "none"}));
    EXPECT_FALSE(log.Contains("TEST_COMMAND_POPUP but no listener"))
        << "not published under the command's key";
}

TEST_F(DispatchTest, OldClientAddressIsPublishedUnchanged) {
    std::vector<std::string> addresses;
    Messenger<std::string>::AddListener(
        LOGIN_COMMAND::OLD_CLIENT, [&](const std::string& a) { addresses.push_back(a); }, owner);

    // Family 0 with command 6 is what reaches the OLD_CLIENT listener. The address carries '/',
    // '?', '=' and '&' to show that escaping and reading back change none of them.
    manager->ExecuteCommand(Envelope(0, 6, "https://example.com/get?app=client&v=2"));

    EXPECT_EQ(addresses, (std::vector<std::string>{"https://example.com/get?app=client&v=2"}));
}

// A family that has a buffer but no handler for the id throws, whereas a family with no buffer is
// logged and dropped, as the next test shows. The try block is used because the exact message is
// compared, with the family as a number.
TEST_F(DispatchTest, ItemFamilyHasNoCommands) {
    try {
        manager->ExecuteCommand(Envelope(4, 4001, ""));
        FAIL() << "no exception";
    } catch (const MessengerInternal::BroadcastException& e) {
        EXPECT_STREQ(e.what(), "Fail COMMAND_FAMILY 4!!! Broadcasting message 4001 but no listener found.");
    }
}

TEST_F(DispatchTest, FamilyWithoutBufferIsLoggedAndDropped) {
    // 99 lies outside the enumeration, so the message shows the bare number; the second half uses
    // a known family and expects its name, SHOP.
    manager->ExecuteCommand(Envelope(99, 99000, "x"));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Can`t find buffer: 99. Make sure is it added"));

    auto types = BufferManager::RegisteredTypes();
    // A null factory leaves the family without a buffer: building the manager still succeeds, and
    // the error appears when a command for SHOP arrives.
    types[kShop] = nullptr;
    BufferManager partial(types);
    partial.ExecuteCommand(Envelope(kShop, 6000, ""));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Can`t find buffer: SHOP. Make sure is it added"));
}

// The three texts fail in different ways: the first is cut off, while the other two are valid JSON
// whose top level is not an object.
TEST_F(DispatchTest, TextThatIsNotAnEnvelopeRaisesTheMapperError) {
    EXPECT_THROW(manager->ExecuteCommand("{\"commandFamily\":"), engine::json::JsonError);
    EXPECT_THROW(manager->ExecuteCommand("null"), engine::json::JsonError);
    EXPECT_THROW(manager->ExecuteCommand("[1,2]"), engine::json::JsonError);
}

// A null field would otherwise keep its default, and family 0 command 3 is the link's CONNECT_SUCCESS.
TEST_F(DispatchTest, EnvelopeFieldThatIsNullIsRefused) {
    // One counter spans all three refused envelopes, so a zero after the loop means that none of
    // them slipped through to CONNECT_SUCCESS.
    int connected = 0;
    Messenger<>::AddListener(
        LOGIN_COMMAND::CONNECT_SUCCESS, [&] { ++connected; }, owner);
    const std::pair<const char*, const char*> cases[] = {
        {R"({"commandFamily":null,"command":3})", "commandFamily"},
        {R"({"commandFamily":0,"command":null})", "command"},
        {R"({"commandFamily":0,"command":3,"data":null})", "data"},
    };
    for (const auto& [envelope, field] : cases) {
        try {
            manager->ExecuteCommand(envelope);
            ADD_FAILURE() << envelope << " was taken";
        } catch (const engine::json::JsonError& e) {
            // The error has to name the refused field, so that a log reader can tell which of the
            // three was null.
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(connected, 0);
    manager->ExecuteCommand(R"({"commandFamily":0,"command":3})");
    EXPECT_EQ(connected, 1) << "a missing data is still an empty payload";
}

TEST_F(DispatchTest, BuffersAreCreatedForEveryFamilyOrTheMismatchIsLogged) {
    // The size is compared with FAMILY_COUNT before the loop, as the loop alone would also pass on
    // an empty map.
    ASSERT_EQ(manager->buffers.size(), BufferManager::FAMILY_COUNT);
    for (const auto& [family, buffer] : manager->buffers) {
        // Guards against a buffer stored under a family other than the one it was constructed
        // with, which would send commands to the wrong handlers.
        EXPECT_EQ(buffer->commandFamily, family);
    }
    EXPECT_FALSE(log.Contains("Inited buffers count"));

    // With one factory the manager still creates that buffer and can be used; the shortfall is
    // reported as an error in the log, not by an exception.
    BufferManager::Factories onlyLogin;
    onlyLogin[0] = BufferManager::RegisteredTypes()[0];
    BufferManager partial(onlyLogin);

    EXPECT_EQ(partial.buffers.size(), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::ERROR, "Inited buffers count doesn`t match. Make sure u added all buffers"));
}

TEST_F(DispatchTest, DebugLogShowsEachReceivedCommandUnderItsEventKey) {
    BufferExtension::debugLog = true;
    Listen<int>(TEST_COMMAND::INT_VALUE);
    Messenger<std::shared_ptr<QueuedView>>::AddListener(
        TEST_QUEUE_EVENT::SHOW, [](const std::shared_ptr<QueuedView>&) {}, owner);

    Receive(TEST_COMMAND::INT_VALUE, "17");
    // The popup is logged under its route's event, SHOW, and the line shows the payload as
    // received: the title left out of it is not filled in.
    Receive(TEST_COMMAND::POPUP, R"({"priority":1})");

    EXPECT_TRUE(log.Contains(LogLevel::INFO, "BufferTests.TEST_COMMAND_INT_VALUE: 17"));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, R"(BufferTests.TEST_QUEUE_EVENT_SHOW: {"priority":1})"));
}

// The log escapes what it prints (see the log's own tests); here: a payload is logged as a prefix.
TEST_F(DispatchTest, LargePayloadIsLoggedAsAPrefixWithItsLength) {
    BufferExtension::debugLog = true;
    Listen<int>(TEST_COMMAND::INT_VALUE);
    Messenger<std::string>::AddListener(
        TEST_COMMAND::TEXT, [](const std::string&) {}, owner);
    // Two quotes around 2 * 1024 * 1024 digits make 2097154 bytes, so the expected suffix is "...
    // (2097154 bytes)". As an int the same text cannot be parsed, which brings in the error line
    // as a third place where the payload must be cut.
    const std::string huge = "\"" + std::string(2 * 1024 * 1024, '7') + "\"";

    Receive(TEST_COMMAND::TEXT, huge);
    Receive(TEST_COMMAND::INT_VALUE, huge);

    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 1024u);
    }
    const std::string length = fmt::format("... ({} bytes)", huge.size());
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "BufferTests.TEST_COMMAND_TEXT: \"777"));
    EXPECT_TRUE(log.Contains(LogLevel::INFO, length));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Cannot parse int from json - \"777"));
    EXPECT_EQ(log.Count(length), 3u) << "the text, the number and its parse error";
}

TEST_F(DispatchTest, ReceivedSecretCommandIsRedactedInTheDebugLog) {
    BufferExtension::debugLog = true;
    // Secrecy is set by family and command number. The event key stays readable in the log and
    // just the payload is replaced, while the listener is still served.
    BufferExtension::MarkSecret(COMMAND_FAMILY::SHOP, static_cast<int>(TEST_COMMAND::TEXT));
    Messenger<std::string>::AddListener(
        TEST_COMMAND::TEXT, [](const std::string&) {}, owner);

    Receive(TEST_COMMAND::TEXT, "receipt-0xBEEF");

    EXPECT_TRUE(log.Contains(LogLevel::INFO, "BufferTests.TEST_COMMAND_TEXT: <redacted>"));
    EXPECT_FALSE(log.Contains("receipt-0xBEEF"));
}

}  // namespace
}  // namespace BufferTests
