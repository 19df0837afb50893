// Replies chosen by the request's data and given in turn, included files, and where a bad file is wrong.
#include "tools/devserver/Scenario.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using Dev::Envelope;
using Dev::Scenario;
namespace fs = std::filesystem;

// The commands of the steps a request is answered with.
std::vector<int> Answered(const Scenario& scenario, const Envelope& request, Scenario::Turns& turns) {
    // An empty result can mean that no reply matched or that the turn given had no steps. Answer
    // may change turns, so the same request asked twice with one turns object can give different
    // lists.
    std::vector<int> commands;
    for (const auto& step : scenario.Answer(request, turns)) {
        commands.push_back(step.envelope.command);
    }
    return commands;
}

// Report 11002 asks for one report by id, shop 6002 for a tab's page, chat 15003 for a room's lines.
const char* const kByData = R"({"replies": [
    {"commandFamily": 11, "command": 11002, "match": {"data": 42}, "send": [{"commandFamily": 11, "command": 1}]},
    {"commandFamily": 11, "command": 11002, "match": {"data": "9007199254740993"},
     "send": [{"commandFamily": 11, "command": 2}]},
    {"commandFamily": 11, "command": 11002, "send": [{"commandFamily": 11, "command": 3}]},
    {"commandFamily": 11, "command": 11002, "send": [{"commandFamily": 11, "command": 4}]},
    {"commandFamily": 6, "command": 6002, "match": {"fields": {"tab": 2, "page": 0}},
     "send": [{"commandFamily": 6, "command": 20}]},
    {"commandFamily": 6, "command": 6002, "match": {"fields": {"tab": 2}}, "send": [{"commandFamily": 6, "command": 21}]},
    {"commandFamily": 15, "command": 15003, "match": {"items": {"0": 1, "2": [5, 6]}},
     "send": [{"commandFamily": 15, "command": 30}]},
    {"commandFamily": 15, "command": 15003, "match": {"data": null}, "send": [{"commandFamily": 15, "command": 31}]},
]})";

// One request and the commands expected back, in order. The send lists of kByData use a different
// command in each reply, so a number in answered tells which reply it came from.
struct DataCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of
    // characters that GoogleTest accepts in names.
    const char* name;
    Envelope request;
    std::vector<int> answered;
};

class ScenarioDataMatchTest : public testing::TestWithParam<DataCase> {};

// Each case parses kByData anew and starts with fresh turns, so no case depends on what another
// has used up. A reply whose match fits displaces the plain ones for the same command: data 42
// gives {1}, not {1, 3, 4}. The text also ends its list with a comma, which Parse has to accept.
TEST_P(ScenarioDataMatchTest, AnswersWithTheRepliesTheDataSelects) {
    std::string reason;
    const auto scenario = Scenario::Parse(kByData, &reason);
    // Has to stop the test here, as the scenario is dereferenced below.
    ASSERT_TRUE(scenario.has_value()) << reason;
    Scenario::Turns turns;
    EXPECT_EQ(Answered(*scenario, GetParam().request, turns), GetParam().answered);
}

// Numbers compare by value, so 42.0 meets 42, but a number never equals a text with the same
// digits: 9007199254740993 without quotes falls through to {3, 4}. Fields that the match doesn't
// name are ignored, as "extra" shows, and so are unnamed positions: "global" at position 1 doesn't
// matter, while "[1]" fails because position 2 is absent. Several fitting matches all run, so tab
// 2 with page 0 gives {20, 21}, and page 1 gives only {21}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioDataMatchTest,
    testing::Values(
        DataCase{"WholeValue", {11, 11002, "42"}, {1}},
        DataCase{"WholeValueWrittenAsFloat", {11, 11002, "42.0"}, {1}},
        DataCase{"WholeValueIsATextNotANumber", {11, 11002, "\"9007199254740993\""}, {2}},
        DataCase{"LargeIdAsNumberIsNotTheText", {11, 11002, "9007199254740993"}, {3, 4}},
        DataCase{"NoMatchFallsBackToEveryPlainReplyInOrder", {11, 11002, "7"}, {3, 4}},
        DataCase{"EveryMatchingFieldReplyRuns", {6, 6002, R"({"page":0,"tab":2,"extra":"x"})"}, {20, 21}},
        DataCase{"FieldWithAnotherValue", {6, 6002, R"({"tab":2,"page":1})"}, {21}},
        DataCase{"FieldsNeedAnObject", {6, 6002, "[2,0]"}, {}},
        DataCase{"ItemsAtTheirPositions", {15, 15003, "[1,\"global\",[5,6]]"}, {30}},
        DataCase{"ItemPastTheEndOfTheList", {15, 15003, "[1]"}, {}},
        DataCase{"EmptyDataIsNull", {15, 15003, ""}, {31}},
        DataCase{"DataThatIsNoJsonIsText", {11, 11002, "not json"}, {3, 4}},
        DataCase{"OtherCommandIsNotAnswered", {11, 11003, "42"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioTextTest, EscapesInTextsAreDecoded) {
    std::string reason;
    const auto scenario = Scenario::Parse(
        R"({"onConnect": [{"commandFamily": 15, "command": 1, "data": "\u041f\ud83d\ude00 \"q\"\n"}]})", &reason);
    ASSERT_TRUE(scenario.has_value()) << reason;
    EXPECT_EQ(scenario->OnConnect()[0].envelope.data, "П😀 \"q\"\n");
}

// Each entry of "inTurn" is the full list of steps for one request. An empty entry still uses up a
// turn, so the second request for command 1 is answered with nothing.
TEST(ScenarioTurnsTest, RepliesInTurnRepeatTheLastOrCycleAndCountPerReply) {
    std::string reason;
    const auto scenario = Scenario::Parse(R"({"replies": [
        {"commandFamily": 5, "command": 1, "inTurn": [
            [{"commandFamily": 5, "command": 10}], [], [{"commandFamily": 5, "command": 12}]]},
        {"commandFamily": 5, "command": 2, "afterLast": "cycle", "inTurn": [
            [{"commandFamily": 5, "command": 20}], [{"commandFamily": 5, "command": 21}]]},
        {"commandFamily": 5, "command": 3, "match": {"data": 1}, "inTurn": [
            [{"commandFamily": 5, "command": 30}], [{"commandFamily": 5, "command": 31}]]},
        {"commandFamily": 5, "command": 3, "inTurn": [
            [{"commandFamily": 5, "command": 35}], [{"commandFamily": 5, "command": 36}]]}
    ]})",
                                          &reason);
    ASSERT_TRUE(scenario.has_value()) << reason;
    // The counts live here and not in the scenario, which Answered takes as const, so one parsed
    // scenario can serve several connections.
    Scenario::Turns turns;
    std::vector<std::vector<int>> first;
    std::vector<std::vector<int>> second;
    // Four rounds are enough to pass the end of both lists: command 1 has three turns and shows
    // what follows the last, command 2 has two and goes round twice. Asking for them alternately
    // also shows that neither moves the other's count.
    for (int i = 0; i < 4; ++i) {
        first.push_back(Answered(*scenario, {5, 1, ""}, turns));
        second.push_back(Answered(*scenario, {5, 2, ""}, turns));
    }
    // This reply has no "afterLast", so the last turn is repeated: 12 comes third and fourth.
    EXPECT_EQ(first, (std::vector<std::vector<int>>{{10}, {}, {12}, {12}}));
    EXPECT_EQ(second, (std::vector<std::vector<int>>{{20}, {21}, {20}, {21}}));
    // a reply counts only the requests it answered
    EXPECT_EQ(Answered(*scenario, {5, 3, "2"}, turns), std::vector<int>{35});
    // The matching reply starts at its own first turn although command 3 has been asked for
    // before. A count kept per command would already stand at one and give 31.
    EXPECT_EQ(Answered(*scenario, {5, 3, "1"}, turns), std::vector<int>{30});
    EXPECT_EQ(Answered(*scenario, {5, 3, "2"}, turns), std::vector<int>{36});
    EXPECT_EQ(Answered(*scenario, {5, 3, "1"}, turns), std::vector<int>{31});
    Scenario::Turns otherConnection;
    // The first turns object has reached the repeated 12 by now, while a new one begins at 10
    // again.
    EXPECT_EQ(Answered(*scenario, {5, 1, ""}, otherConnection), std::vector<int>{10});
}

// A folder of scenario files that goes with the test.
class ScenarioFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The random number makes it unlikely that test processes running at the same time share a
        // folder.
        std::random_device random;
        dir = fs::temp_directory_path() / ("scenario-files-" + std::to_string(random()));
        // Creates dir along with areas. Both must exist before Write is called, because an
        // ofstream doesn't create folders.
        fs::create_directories(dir / "areas");
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing, so
        // leftovers on the disk don't fail a test.
        fs::remove_all(dir, ignored);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before LoadFile reads it. Writing a name again replaces its text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// Follows the includes depth first: game.json leads to chat.json, which leads to base.json, so the
// order is base, chat, mail and then the content of game.json itself.
TEST_F(ScenarioFilesTest, IncludedFilesComeFirstAndEachOnlyOnce) {
    Write("base.json", R"({"onConnect": [{"commandFamily": 0, "command": 3}],
        "replies": [{"commandFamily": 0, "command": 1, "send": [{"commandFamily": 1, "command": 1000}]}]})");
    // Include paths count from the folder of the file that names them: "../base.json" leads out of
    // areas, and "chat.json" in mail.json means areas/chat.json.
    Write("areas/chat.json", R"({"include": ["../base.json"],
        "replies": [{"commandFamily": 15, "command": 1, "send": [{"commandFamily": 15, "command": 2}]}]})");
    Write("areas/mail.json", R"({"include": ["../base.json", "chat.json"],
        "replies": [{"commandFamily": 11, "command": 1, "send": [{"commandFamily": 11, "command": 2}]}]})");
    // The file also includes itself, which must neither loop nor add its step a second time.
    Write("game.json", R"({"include": ["areas/chat.json", "areas/mail.json", "game.json"],
        "onConnect": [{"commandFamily": 1, "command": 1034, "delayMs": 500}]})");
    std::string reason;
    const auto scenario = Scenario::LoadFile(Path("game.json"), &reason);
    ASSERT_TRUE(scenario.has_value()) << reason;
    ASSERT_EQ(scenario->OnConnect().size(), 2u);
    EXPECT_EQ(scenario->OnConnect()[0].envelope.command, 3);
    EXPECT_EQ(scenario->OnConnect()[1].envelope.command, 1034);
    // Both chat.json and mail.json include the base, so reading it for each of them would give two
    // steps here.
    EXPECT_EQ(scenario->RepliesTo(0, 1).size(), 1u) << "the base is read once";
    EXPECT_EQ(scenario->RepliesTo(15, 1).size(), 1u);
    EXPECT_EQ(scenario->RepliesTo(11, 1).size(), 1u);
    ASSERT_EQ(scenario->Replies().size(), 3u);
    // Index 0 is the reply from the base. The source is the path, a colon and the line where the
    // reply stands, here the second line of chat.json.
    EXPECT_EQ(scenario->Replies()[1].source, Path("areas/chat.json") + ":2");
}

struct BadFile {
    const char* name;
    const char* text;
    const char* where;  // the expected start of the reason, after the folder
    const char* fragment;
};

// Takes WithParamInterface and not TestWithParam, because ScenarioFilesTest already derives from
// testing::Test and a second such base would be ambiguous.
class ScenarioBadFileTest : public ScenarioFilesTest, public testing::WithParamInterface<BadFile> {};

TEST_P(ScenarioBadFileTest, IsRefusedWithItsFileLineAndReason) {
    Write("good.json", R"({"replies": []})");
    // The comma after the 1 is left out on the third line, which is the line the case with an
    // included error expects.
    Write("broken.json", "{\n  \"replies\": [\n    {\"commandFamily\": 1 \"command\": 2}\n  ]\n}\n");
    Write("main.json", GetParam().text);
    std::string reason;
    EXPECT_FALSE(Scenario::LoadFile(Path("main.json"), &reason).has_value());
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(reason.rfind(Path(GetParam().where), 0), 0u) << reason;
    EXPECT_NE(reason.find(GetParam().fragment), std::string::npos) << reason;
}

// The line is the one where the mistake can be found: an unclosed text or comment is reported
// where it opens, not at the end of the file, and a misspelt key on its own line rather than where
// its reply begins. A missing include is blamed on the entry that names it, in main.json, but an
// error inside an included file on that file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioBadFileTest,
    testing::Values(
        BadFile{"MissingComma", "{\n\"onConnect\": [\n{\"commandFamily\": 0}\n{}\n]}", "main.json:4:",
                "expected ',' or ']'"},
        BadFile{"UnclosedText", "{\n\"onConnect\": [\n{\"commandFamily\": \"0}\n]}", "main.json:3:",
                "text opened here"},
        BadFile{"UnclosedComment", "{\n/* a note\n\n", "main.json:2:", "comment"},
        BadFile{"DuplicateKey", "{\"replies\": [],\n \"replies\": []}", "main.json:2:", "duplicate key"},
        BadFile{"StepWithoutCommand", "{\"onConnect\": [\n\n  {\"commandFamily\": 0}]}", "main.json:3:",
                "\"onConnect\"[0] needs \"command\""},
        BadFile{"MisspeltKeyOnItsOwnLine",
                "{\"replies\": [{\"commandFamily\": 0, \"command\": 1,\n  \"sned\": []}]}", "main.json:2:",
                "unknown key \"sned\""},
        BadFile{"SendAndInTurn",
                "{\"replies\": [\n{\"commandFamily\": 0, \"command\": 1, \"send\": [], \"inTurn\": [[]]}]}",
                "main.json:2:", "both \"send\" and \"inTurn\""},
        BadFile{"AfterLastWithoutTurns",
                "{\"replies\": [{\"commandFamily\": 0, \"command\": 1,\n\"afterLast\": \"cycle\"}]}",
                "main.json:2:", "\"inTurn\""},
        BadFile{"UnknownAfterLast",
                "{\"replies\": [{\"commandFamily\": 0, \"command\": 1, \"inTurn\": [[]],\n\"afterLast\": 1}]}",
                "main.json:2:", "\"repeatLast\" or \"cycle\""},
        BadFile{"TwoMatches",
                "{\"replies\": [{\"commandFamily\": 0, \"command\": 1,\n\"match\": {\"data\": 1, \"fields\": {}}}]}",
                "main.json:2:", "exactly one of"},
        BadFile{"ItemKeyNotAPosition",
                "{\"replies\": [{\"commandFamily\": 0, \"command\": 1, \"match\":\n{\"items\": {\"first\": 1}}}]}",
                "main.json:2:", "element positions"},
        BadFile{"MissingInclude", "{\"include\": [\"good.json\",\n \"absent.json\"]}", "main.json:2:",
                "cannot open included file"},
        BadFile{"ErrorInsideAnIncludedFile", "{\"include\": [\"good.json\", \"broken.json\"]}", "broken.json:3:",
                "expected ',' or '}'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioShippedTest, EveryAreaAndTheWholeGameLoadAndLogIn) {
    // CLIENT_SOURCE_DIR has to be defined by the build as a string literal.
    const std::string dir = std::string(CLIENT_SOURCE_DIR) + "/tools/devserver/scenarios/";
    // The names are listed by hand, so a new scenario file is tested only once it is added here.
    for (const char* name : {"base", "province-world", "army-heroes", "chat-mail", "news-support",
                             "shop-progression", "game"}) {
        std::string reason;
        const auto scenario = Scenario::LoadFile(dir + name + ".json", &reason);
        ASSERT_TRUE(scenario.has_value()) << reason;
        // areas may push on a timer after connecting; the greeting (LOGIN CONNECT_SUCCESS) comes once
        const auto& steps = scenario->OnConnect();
        EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                                [](const Scenario::Step& step) {
                                    return step.envelope.commandFamily == 0 && step.envelope.command == 3;
                                }),
                  1)
            << name << ": greeted once";
        // Calling front() on an empty list is undefined, and the count above only records a
        // failure without stopping the test.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front().delay.count(), 0) << name << ": greeted at once";
        // RepliesTo counts steps, not replies: a login reply of three steps taken in twice through
        // includes would give six.
        EXPECT_EQ(scenario->RepliesTo(0, 1).size(), 3u) << name << ": the login is answered once";
        EXPECT_EQ(scenario->RepliesTo(2, 2000).size(), 1u) << name << ": the base is answered";
    }
}

}  // namespace
