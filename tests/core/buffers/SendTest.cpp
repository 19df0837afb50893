/*
 * Checks the sending side: BufferExtension::Send and LoginBuffer::Login turn a family, a command
 * and values into envelope text, which goes out as a SEND_MESSAGE event on the bus. SendTest
 * listens to that event and stores each text in sent, so no connection is needed. The tests
 * compare the exact text, then what the log shows: an error for a negative id, a line per request
 * while debugLog is on, and redacted payloads for commands with private data.
 */
#include "core/net/BufferExtension.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/LoginBuffer.hpp"
#include "tests/core/buffers/BufferTestSupport.hpp"

namespace BufferTests {
namespace {

using engine::LogLevel;

// The numbers matter beyond the envelope text. BIND_USER and ONE_SIGNAL_INFO are expected to be
// redacted without a MarkSecret call in this test, and secrecy goes by family and number, so
// changing an id here would break that test.
enum class USER_TEST_COMMAND {
    BIND_USER = 1002,
    ONE_SIGNAL_INFO = 1004,
    RATE_APP_ANSWER = 1021,
    GET_USER_PROFILE = 1022,
    GET_FRIENDS = 1023,
    SEARCH_USER = 1025,
};
CLIENT_EVENT_ENUM(USER_TEST_COMMAND, "BufferTests.USER_TEST_COMMAND", BIND_USER, ONE_SIGNAL_INFO,
                  RATE_APP_ANSWER, GET_USER_PROFILE, GET_FRIENDS, SEARCH_USER)

struct OneSignalView {
    std::string oneSignalId;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(OneSignalView, (), (oneSignalId, token))

class SendTest : public BufferTest {
protected:
    // The listener is attached after the base SetUp and belongs to owner, as in the receiving
    // tests.
    void SetUp() override {
        BufferTest::SetUp();
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& text) { sent.push_back(text); }, owner);
    }
    std::vector<std::string> sent;
};

struct EnvelopeCase {
    const char* name;
    std::function<void()> send;
    std::string expected;
};

// The payload rule depends on the number of values: none or a null record gives an empty string,
// one value is written as itself, and several are packed into one array, so 5 and "a" become
// [5,"a"].
TEST_F(SendTest, EnvelopesAreExact) {
    const EnvelopeCase cases[] = {
        {"NoPayload", [] { BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_FRIENDS); },
         R"({"commandFamily":1,"command":1023,"data":""})"},
        {"NullRecordIsNoPayload",
         [] {
             BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_FRIENDS,
                                   std::shared_ptr<UnitView>());
         },
         R"({"commandFamily":1,"command":1023,"data":""})"},
        {"OneTextIsQuotedAndEscapedTwice",
         [] {
             BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::SEARCH_USER,
                                   std::string("a\"b\\"));
         },
         R"({"commandFamily":1,"command":1025,"data":"\"a\\\"b\\\\\""})"},
        {"NonAsciiTextAsUnicodeEscapes",
         [] { BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::SEARCH_USER, "Юя"); },
         R"({"commandFamily":1,"command":1025,"data":"\"\\u042E\\u044F\""})"},
        {"OneNumber",
         [] { BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_USER_PROFILE, 42); },
         R"({"commandFamily":1,"command":1022,"data":"42"})"},
        {"SeveralValuesAsOneArray",
         [] { BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::RATE_APP_ANSWER, 5, "a"); },
         R"({"commandFamily":1,"command":1021,"data":"[5,\"a\"]"})"},
        {"RecordByFieldName",
         [] {
             BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::ONE_SIGNAL_INFO,
                                   OneSignalView{"id", "t"});
         },
         R"({"commandFamily":1,"command":1004,"data":"{\"oneSignalId\":\"id\",\"token\":\"t\"}"})"},
        {"LoginWithSevenTexts", [] { LoginBuffer::Login("dev", "dev", "1.2", "Android", "Pixel", "", ""); },
         R"({"commandFamily":0,"command":1,"data":"[\"dev\",\"dev\",\"1.2\",\"Android\",\"Pixel\",\"\",\"\"]"})"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that sent[0] belongs to the case being checked.
        sent.clear();
        c.send();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0], c.expected) << c.name;
    }
}

// The id is reported but not blocked: the envelope still leaves with -3 in it. The log line gives
// the family, the event key and the number.
TEST_F(SendTest, NegativeCommandIdIsLoggedAndStillSent) {
    BufferExtension::Send(COMMAND_FAMILY::QUEST, TEST_COMMAND::GET_PAID_QUESTS_TIMER);

    EXPECT_TRUE(log.Contains(
        LogLevel::ERROR, "WRONG COMMAND ID: QUEST : BufferTests.TEST_COMMAND_GET_PAID_QUESTS_TIMER : -3"));
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"commandFamily":5,"command":-3,"data":""})"}));
}

TEST_F(SendTest, DebugLogNamesEachRequest) {
    BufferExtension::debugLog = true;
    BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_FRIENDS);
    BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_USER_PROFILE, 42);

    EXPECT_TRUE(log.Contains(LogLevel::INFO,
                             "CONNECTION_EVENT_SEND_MESSAGE: BufferTests.USER_TEST_COMMAND_GET_FRIENDS"));
    // The separator " - " belongs to the payload, so a request without one must end at its key.
    EXPECT_FALSE(log.Contains("BufferTests.USER_TEST_COMMAND_GET_FRIENDS - "));
    EXPECT_TRUE(
        log.Contains(LogLevel::INFO,
                     "CONNECTION_EVENT_SEND_MESSAGE: BufferTests.USER_TEST_COMMAND_GET_USER_PROFILE - 42"));

    // With the flag off, a request that was logged a moment ago must leave the log empty, not just
    // drop its payload.
    BufferExtension::debugLog = false;
    log.Clear();
    BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::GET_USER_PROFILE, 42);
    EXPECT_TRUE(log.Lines().empty());
}

// keyLine is the event key that must stay readable, and secrets lists the pieces of payload that
// may appear in the sent text but nowhere in the log.
struct SecretCase {
    const char* name;
    std::function<void()> send;
    std::string keyLine;
    std::vector<std::string> secrets;
};

TEST_F(SendTest, DebugLogNeverShowsCredentialsOrPersonalData) {
    BufferExtension::debugLog = true;
    const SecretCase cases[] = {
        {"Login",
         [] { LoginBuffer::Login("device-7f3a", "device-7f3a", "1.2", "Android", "Pixel", "", ""); },
         "LOGIN_COMMAND_LOGIN",
         {"device-7f3a"}},
        {"BindUser",
         [] {
             BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::BIND_USER, 1, "ann@example.com",
                                   "Ann Lee", "fb-99187");
         },
         "BufferTests.USER_TEST_COMMAND_BIND_USER",
         {"ann@example.com", "Ann Lee", "fb-99187"}},
        {"PushToken",
         [] {
             BufferExtension::Send(COMMAND_FAMILY::USER, USER_TEST_COMMAND::ONE_SIGNAL_INFO,
                                   OneSignalView{"os-5521", "tok-c0ffee"});
         },
         "BufferTests.USER_TEST_COMMAND_ONE_SIGNAL_INFO",
         {"os-5521", "tok-c0ffee"}},
    };
    // Both the log and sent are cleared per case, so a line or an envelope from the previous one
    // cannot satisfy the checks.
    for (const auto& c : cases) {
        log.Clear();
        sent.clear();
        c.send();
        EXPECT_TRUE(
            log.Contains(LogLevel::INFO, "CONNECTION_EVENT_SEND_MESSAGE: " + c.keyLine + " - <redacted>"))
            << c.name;
        for (const auto& secret : c.secrets) {
            EXPECT_FALSE(log.Contains(secret)) << c.name << ": " << secret;
            ASSERT_EQ(sent.size(), 1u);
            // Redaction must touch the log alone. Without this check, a change that blanked the
            // payload before sending would pass the test.
            EXPECT_NE(sent[0].find(secret), std::string::npos) << "the server still gets " << secret;
        }
    }
}

}  // namespace
}  // namespace BufferTests
