// The USER family's protocol table: what each request method sends, and what each registered server
// command publishes.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/startup/SceneView.hpp"
#include "core/state/StatActionStatic.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the popup records' type enumeration.
enum class TestPopupType { WAIT_CONNECTION = 0, SHOP = 31 };

// Catches what the request methods broadcast on SEND_MESSAGE, so a test can read the outgoing text
// without any connection. Each message is appended to sent in the order it was broadcast.
class UserBufferFixture : public ::testing::Test {
protected:
    void SetUp() override {
        owner = engine::SceneObject::Create("UserBufferProbe");
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& text) { sent.push_back(text); }, owner);
    }
    // SetRecord is static and a buffer made after it sees the registration, so registrations
    // outlive any one UserBuffer. Clearing them here keeps the record type of one test from
    // reaching the next.
    void TearDown() override {
        UserBuffer::ClearRegistrations();
        engine::Runtime::Shutdown();
    }

    // Expects exactly one message, so a request that sends twice fails as well as one that sends
    // nothing. EXPECT_EQ lets the function run on after a failure, and back() on an empty vector
    // is undefined, hence the second check for emptiness.
    ServerCommandView LastSent() const {
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? ServerCommandView{} : engine::json::Read<ServerCommandView>(sent.back());
    }

    engine::SceneObject* owner = nullptr;
    std::vector<std::string> sent;
};

// One row of the request table. The data field is the payload as it stands after the envelope has
// been parsed; it is JSON text carried inside a JSON string, so the row holds "[3,1]" as text and
// not an array.
struct Request {
    const char* name;
    std::function<void()> send;
    int command;
    const char* data;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Request. Without it a failing case would be shown as raw bytes.
void PrintTo(const Request& r, std::ostream* os) {
    *os << r.name;
}

class UserRequestTest : public UserBufferFixture, public ::testing::WithParamInterface<Request> {};

TEST_P(UserRequestTest, SendsItsCommandAndPayload) {
    GetParam().send();
    const ServerCommandView envelope = LastSent();
    EXPECT_EQ(envelope.commandFamily, COMMAND_FAMILY::USER);
    EXPECT_EQ(envelope.command, GetParam().command);
    EXPECT_EQ(envelope.data, GetParam().data);
}

// The second id is 2^53 + 1, which a double cannot hold: a detour through floating point would
// send 9007199254740992. A single string argument is sent as a quoted JSON string with non-ASCII
// letters escaped, several arguments as an array, an enum as its number (WAIT_CONNECTION gives
// [0]), and no argument as empty data. The name field becomes part of the test name, so it must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Requests, UserRequestTest,
    ::testing::Values(
        Request{"GetUserProfile", [] { UserBuffer::GetUserProfile(42); }, 1022, "42"},
        Request{"GetUserProfileOf64BitId", [] { UserBuffer::GetUserProfile(9'007'199'254'740'993); }, 1022,
                "9007199254740993"},
        Request{"BindUser", [] { UserBuffer::BindUser(BIND_TYPE::FB, "a@b.c", "Ann \"A\"", "77"); }, 1002,
                R"([1,"a@b.c","Ann \"A\"","77"])"},
        Request{"RateAppAnswer", [] { UserBuffer::RateAppAnswer(3, 1); }, 1021, "[3,1]"},
        Request{"GetPopupInstances",
                [] { UserBuffer::GetPopupInstances(std::vector{TestPopupType::WAIT_CONNECTION}); }, 1005,
                "[0]"},
        Request{"SetLocalization", [] { UserBuffer::SetLocalization(LOCALIZATION::RU); }, 1001, "1"},
        Request{"SearchUser", [] { UserBuffer::SearchUser("Иван"); }, 1025, R"("\u0418\u0432\u0430\u043D")"},
        Request{"BundleLoaded", [] { UserBuffer::BundleLoaded("http://h/Android/base#120"); }, 1008,
                R"("http://h/Android/base#120")"},
        Request{"GetFriends", [] { UserBuffer::GetFriends(); }, 1023, ""},
        Request{"OnFirstTimeLobbyLoaded", [] { UserBuffer::OnFirstTimeLobbyLoaded(); }, 1029, ""},
        Request{"StatActionPlain", [] { StatActionStatic::Send(STAT_ACTION::CHAMOMILE); }, 1033, R"([3,""])"},
        Request{"StatActionWithText", [] { StatActionStatic::Send(STAT_ACTION::OPEN_SETTINGS, "x"); }, 1033,
                R"([52,"x"])"},
        Request{"StatActionPopupClosed",
                [] { StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::POPUP_CLOSED, boost::json::array{31}); },
                1034, "[1,[31]]"},
        Request{"StatActionSceneChanged",
                [] {
                    // The parameters stay an array of their own inside the payload: action 3 with
                    // two scene names gives [3,["Base","World"]], not one flat list of three.
                    StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::SCENE_CHANGED,
                                           boost::json::array{"Base", "World"});
                },
                1034, R"([3,["Base","World"]])"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the requests that take no arguments, which lets the static methods be stored directly as
// functions. A new one needs just its method and command number here.
TEST_F(UserBufferFixture, PlainRequestsSendNoPayload) {
    const std::vector<std::pair<std::function<void()>, int>> requests{
        {UserBuffer::GetUIUserInfo, 1009},         {UserBuffer::GetRanksInfo, 1010},
        {UserBuffer::GetUserStuff, 1014},          {UserBuffer::GetVipInfo, 1015},
        {UserBuffer::GetFreeVipPoints, 1016},      {UserBuffer::GetVipGift, 1017},
        {UserBuffer::TakeLevelUpReward, 1019},     {UserBuffer::GetRename, 1027},
        {UserBuffer::GetSettings, 1030},           {UserBuffer::GetNotificationsInfo, 1031},
        {UserBuffer::GetBaseAnimationsInfo, 1032}, {UserBuffer::GetUserEvents, 1035},
        {UserBuffer::GetBindOffer, 1036}};
    for (const auto& [send, command] : requests) {
        // LastSent expects exactly one message, so the previous request has to be dropped before
        // the next one is sent.
        sent.clear();
        send();
        const ServerCommandView envelope = LastSent();
        EXPECT_EQ(envelope.command, command);
        EXPECT_EQ(envelope.data, "");
    }
}

// Feeds raw command numbers and payload text to the buffer and listens for the typed broadcasts.
// All listeners write to one list, so the final comparison checks the decoded values and their
// order together.
TEST_F(UserBufferFixture, ServerCommandsPublishTheirDecodedPayload) {
    UserBuffer buffer;
    std::vector<std::string> seen;
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [&] { seen.push_back("login"); }, owner);
    Messenger<int>::AddListener(
        USER_COMMAND::LOCALIZATION_DATA, [&](int v) { seen.push_back("locale " + std::to_string(v)); },
        owner);
    Messenger<bool>::AddListener(
        USER_COMMAND::DELETE_FRIEND, [&](bool v) { seen.push_back(v ? "deleted" : "kept"); }, owner);
    Messenger<bool>::AddListener(
        USER_COMMAND::ADD_FRIEND, [&](bool v) { seen.push_back(v ? "added" : "refused"); }, owner);
    Messenger<std::shared_ptr<std::vector<std::string>>>::AddListener(
        USER_COMMAND::ASSET_BUNDLES,
        [&](const std::shared_ptr<std::vector<std::string>>& urls) {
            // 99 marks a null pointer, which keeps it apart from an empty list that would read
            // "bundles 0".
            seen.push_back("bundles " + std::to_string(urls ? urls->size() : 99));
        },
        owner);
    Messenger<>::AddListener(
        USER_COMMAND::CHANGED_ACCOUNT, [&] { seen.push_back("changed"); }, owner);

    buffer.ExecuteCommand(1000, "");
    buffer.ExecuteCommand(1001, "1");
    buffer.ExecuteCommand(1024, "true");
    buffer.ExecuteCommand(1026, "false");
    // Two array entries give "bundles 2", while the empty payload on the next call publishes a
    // null list and gives "bundles 99".
    buffer.ExecuteCommand(1006, R"(["ab%http://h/%base%3","ab%http://h/%ui%1%2048"])");
    buffer.ExecuteCommand(1006, "");
    buffer.ExecuteCommand(1037, "");
    // Nothing listens here for this command or the two after it, so they add no entry to seen.
    // They check that these payloads, a null one included, run without throwing, since an
    // exception would fail the test.
    buffer.ExecuteCommand(1007, R"({"defaultScene":"Base","scenes":[{"sceneName":"Base","urls":[]}]})");
    buffer.ExecuteCommand(1014, R"({"stuffs":[{"max":5},{"max":-1}]})");
    buffer.ExecuteCommand(1017, "null");
    EXPECT_EQ(seen, (std::vector<std::string>{"login", "locale 1", "deleted", "refused", "bundles 2",
                                              "bundles 99", "changed"}));
    // These two are checked for presence in the table and are not executed.
    for (int plain : {1008, 1002}) {
        EXPECT_TRUE(buffer.HasCommand(plain)) << plain;
    }
}

TEST_F(UserBufferFixture, CommandsOutsideTheTableThrow) {
    UserBuffer buffer;
    // Several of these numbers, such as 1016, 1021 and 1033, are valid as requests in the tests
    // above. Being able to send a number does not make it a command the buffer accepts from the
    // server.
    for (int command : {1003, 1011, 1012, 1013, 1016, 1019, 1021, 1029, 1033, 1034}) {
        EXPECT_THROW(buffer.ExecuteCommand(command, ""), MessengerInternal::BroadcastException) << command;
    }
}

struct TestUserInfo {
    std::string userName;
    std::int64_t userId = 0;
};
// Lists the members for Boost.Describe, and the names match the JSON keys used in the test below.
// The macro has to stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(TestUserInfo, (), (userName, userId))

TEST_F(UserBufferFixture, HigherLayersRegisterTheirRecordsWithTheBuffer) {
    // Registration can be refused: SetRecord returns false for these two commands and true for
    // NOTIFICATIONS_INFO. The listener below relies on the accepted one, hence the ASSERT there.
    EXPECT_FALSE(UserBuffer::SetRecord<TestUserInfo>(USER_COMMAND::LOGIN_SUCCESS));
    EXPECT_FALSE(UserBuffer::SetRecord<TestUserInfo>(USER_COMMAND::USER_INFO));
    ASSERT_TRUE(UserBuffer::SetRecord<TestUserInfo>(USER_COMMAND::NOTIFICATIONS_INFO));
    UserBuffer buffer;
    std::shared_ptr<TestUserInfo> info;
    Messenger<std::shared_ptr<TestUserInfo>>::AddListener(
        USER_COMMAND::NOTIFICATIONS_INFO, [&](const std::shared_ptr<TestUserInfo>& v) { info = v; }, owner);
    // The id is again 2^53 + 1, so the comparison below fails if decoding passes through a double.
    buffer.ExecuteCommand(1031, R"({"userName":"Ann","userId":9007199254740993})");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->userName, "Ann");
    EXPECT_EQ(info->userId, 9'007'199'254'740'993);
}

}  // namespace
