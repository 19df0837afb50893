/*
 * Checks how scenario text turns into the steps that are sent, and how unusable text is refused.
 * Parse and LoadFile both return an optional and can explain a refusal through the reason pointer.
 * The tests of good input assert that there is a value before they dereference it, and those of
 * bad input look for a fragment of the reason, so the wording around it may change. No state is
 * shared between the tests.
 */
#include "tools/devserver/Scenario.hpp"

#include <gtest/gtest.h>

namespace {

using Dev::Envelope;
using Dev::Scenario;

// A text is sent without its quotes, other values as compact JSON, and both null and absent data
// as an empty string. The "//" inside the address must not be taken for the start of a comment,
// and "_comment" is accepted although unknown keys are otherwise refused.
TEST(ScenarioTest, DataIsSentAsTextOrWrittenOutAsJson) {
    const auto scenario = Scenario::Parse(R"({
        // comments and trailing commas are allowed
        "onConnect": [
            {"commandFamily": 0, "command": 6, "data": "http://example.invalid/new"},
            {"commandFamily": 1, "command": 1007, "data": {"defaultScene": "Base", "scenes": []}},
            {"commandFamily": 1, "command": 1024, "data": true},
            {"commandFamily": 1, "command": 1022, "data": 9007199254740993},
            {"commandFamily": 1, "command": 1000, "data": null},
            {"commandFamily": 1, "command": 1000, "_comment": "no data", "delayMs": 250},
        ],
    })");
    ASSERT_TRUE(scenario.has_value());
    const auto& steps = scenario->OnConnect();
    // Also shows that the trailing comma adds no seventh step.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].envelope, (Envelope{0, 6, "http://example.invalid/new"}));
    EXPECT_EQ(steps[1].envelope.data, R"({"defaultScene":"Base","scenes":[]})");
    EXPECT_EQ(steps[2].envelope.data, "true");
    // This is 2^53 + 1, which a double can't hold, so the number must not pass through one on its
    // way.
    EXPECT_EQ(steps[3].envelope.data, "9007199254740993");
    EXPECT_EQ(steps[4].envelope.data, "");
    EXPECT_EQ(steps[5].envelope.data, "");
    EXPECT_EQ(steps[5].delay, std::chrono::milliseconds(250));
}

// RepliesTo joins the steps of all replies to one command into a single list. The reply to command
// 2 stands between the two that fit and must not break or join the sequence.
TEST(ScenarioTest, EveryMatchingReplyRunsInFileOrder) {
    const auto scenario = Scenario::Parse(R"({"replies": [
        {"commandFamily": 0, "command": 1, "send": [{"commandFamily": 1, "command": 1000}]},
        {"commandFamily": 0, "command": 2, "send": [{"commandFamily": 9, "command": 9}]},
        {"commandFamily": 0, "command": 1, "send": [{"commandFamily": 1, "command": 1007}]}
    ]})");
    ASSERT_TRUE(scenario.has_value());
    const auto steps = scenario->RepliesTo(0, 1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].envelope.command, 1000);
    EXPECT_EQ(steps[1].envelope.command, 1007);
    // The family comes first, so swapped arguments find nothing.
    EXPECT_TRUE(scenario->RepliesTo(1, 0).empty());
}

// The fragment should name the place or the rule that was broken, as any refusal containing it
// passes.
struct BadScenario {
    const char* name;
    const char* json;
    const char* reasonFragment;
};

class ScenarioErrorTest : public testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioErrorTest, IsRefusedWithAReason) {
    std::string reason;
    EXPECT_FALSE(Scenario::Parse(GetParam().json, &reason).has_value());
    EXPECT_NE(reason.find(GetParam().reasonFragment), std::string::npos) << reason;
}

// Keys are case-sensitive, and a command written as the text "3" is not converted. For nested
// steps the reason gives the whole path with positions counted from 0, such as "replies"[0]
// "send"[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioErrorTest,
    testing::Values(
        BadScenario{"NotJson", "{", "not JSON"}, BadScenario{"NotAnObject", "[]", "must be an object"},
        BadScenario{"MisspeltKey", R"({"onconnect": []})", "unknown key \"onconnect\""},
        BadScenario{"StepsNotAList", R"({"onConnect": {}})", "must be a list"},
        BadScenario{"MissingCommand", R"({"onConnect": [{"commandFamily": 0}]})",
                    "\"onConnect\"[0] needs \"command\""},
        BadScenario{"CommandNotAnInteger", R"({"onConnect": [{"commandFamily": 0, "command": "3"}]})",
                    "must be an integer"},
        BadScenario{"NegativeDelay", R"({"onConnect": [{"commandFamily": 0, "command": 3, "delayMs": -1}]})",
                    "delayMs"},
        BadScenario{"ReplyWithoutFamily", R"({"replies": [{"command": 1, "send": []}]})", "commandFamily"},
        BadScenario{"UnknownStepKey", R"({"replies": [{"commandFamily": 0, "command": 1, "send": [
                                    {"commandFamily": 1, "command": 1000, "delay": 5}]}]})",
                    "\"replies\"[0] \"send\"[0] has an unknown key \"delay\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioTest, ShippedDefaultScenarioLoads) {
    std::string reason;
    const auto scenario = Scenario::LoadFile(
        std::string(CLIENT_SOURCE_DIR) + "/tools/devserver/scenarios/default.json", &reason);
    ASSERT_TRUE(scenario.has_value()) << reason;
    ASSERT_EQ(scenario->OnConnect().size(), 1u);
    // Compares family, command and data together, so the greeting must carry no data.
    EXPECT_EQ(scenario->OnConnect()[0].envelope, (Envelope{0, 3, ""}));
    const auto login = scenario->RepliesTo(0, 1);
    ASSERT_EQ(login.size(), 3u);
    EXPECT_EQ(login[0].envelope, (Envelope{1, 1000, ""}));
    // Only the command is compared, which leaves the data of this step free to change.
    EXPECT_EQ(login[1].envelope.command, 1007);
    EXPECT_EQ(login[2].envelope, (Envelope{1, 1006, "[]"}));
}

TEST(ScenarioTest, MissingFileIsReported) {
    std::string reason;
    EXPECT_FALSE(Scenario::LoadFile("/nonexistent/scenario.json", &reason).has_value());
    // The reason has to contain the path that was asked for.
    EXPECT_NE(reason.find("/nonexistent/scenario.json"), std::string::npos);
}

}  // namespace
