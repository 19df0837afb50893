// The CHAT family: what each request sends, and what the server's commands reach (the data store's caches
// first, then an open window).
#include "communication/chat/ChatBuffer.hpp"
#include "communication/chat/SingleConversationView.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/records/ChatCommand.hpp"
#include "core/records/UpdateChatView.hpp"
#include "core/state/DataScript.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives ChatBuffer in both directions. Outgoing requests arrive on the SEND_MESSAGE channel,
// where a listener decodes each one into sent for the tests to compare; incoming commands are fed
// to ExecuteCommand as a number and a JSON payload, and their effect is read from the DataScript
// caches or from Messenger listeners. The caches are static state, so they are reset before and
// after each test. DataScript starts listening in SetUp, ahead of the listeners that tests add,
// and the push test relies on the cache being filled first.
class ChatCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataScript::Reset();
        DataScript::EnsureListening();
        owner = engine::SceneObject::Create("ChatProbe");
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) { sent.push_back(engine::json::Read<ServerCommandView>(text)); },
            owner);
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        DataScript::Reset();
    }

    engine::SceneObject* owner = nullptr;
    std::vector<ServerCommandView> sent;
    ChatBuffer buffer;
};

// One row of the request table: a call to make, and the command number and exact data string it
// must produce. The name is printed with a failure, since the rows share the same assertions.
struct RequestCase {
    const char* name;
    std::function<void()> request;
    int command;
    std::string data;
};

// The data format differs by request: empty for an update, a bare number for mute, an object for a
// complaint and an array where there are several arguments. The mute id 5000000000 is above the
// 32-bit range, so it also shows that user ids keep their full width.
TEST_F(ChatCommandsTest, RequestsSendTheirArgumentsUnderTheChatFamily) {
    Chat::ChatItemPreview line;
    line.messageId = 9;
    line.message = "spam";
    line.userView = SimpleUserView{4, "Bob", "", 1};
    const std::vector<RequestCase> cases{
        {"update", [] { ChatBuffer::UpdateChat(); }, 15000, ""},
        {"mute", [] { ChatBuffer::Mute(5000000000LL); }, 15001, "5000000000"},
        {"complaint", [line] { ChatBuffer::Complaint(line); }, 15002,
         R"({"messageId":9,"message":"spam","date":"","userView":{"userId":4,"userName":"Bob","avatarUrl":"","vipLevel":1},"backgroundUrl":"","isMyMessage":false})"},
        {"send to the province room", [] { ChatBuffer::SendMessage(Chat::CHAT_TAB::PROV, "hi \"all\""); }, 15003,
         R"([1,"hi \"all\""])"},
        {"conversation", [] { ChatBuffer::GetConversation(42, 0, 20); }, 15005, "[42,0,20]"},
        {"conversation message", [] { ChatBuffer::SendConversationMessage(7, "yo"); }, 15006, R"([7,"yo"])"},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a size of 1 means this request sent exactly one command.
        sent.clear();
        c.request();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].commandFamily, COMMAND_FAMILY::CHAT) << c.name;
        EXPECT_EQ(sent[0].command, c.command) << c.name;
        EXPECT_EQ(sent[0].data, c.data) << c.name;
    }
}

TEST_F(ChatCommandsTest, InvalidUtf8InAMessageStillSendsValidJson) {
    // The literal is split before "b" because a hex escape takes every hex digit that follows, and
    // b is one.
    ChatBuffer::SendMessage(Chat::CHAT_TAB::GLOBAL, std::string("a\xff\xfe" "b"));
    ASSERT_EQ(sent.size(), 1u);
    // Element 0 is the room and element 1 the text, so the array is read as untyped JSON values.
    const auto decoded = engine::json::Read<std::vector<boost::json::value>>(sent[0].data);
    ASSERT_EQ(decoded.size(), 2u);
    // Each of the two invalid bytes becomes the three-byte U+FFFD, so the size is 1 + 3 + 3 + 1 =
    // 8 bytes, up from 4.
    EXPECT_EQ(decoded[1].as_string().size(), std::string("a\xEF\xBF\xBD\xEF\xBF\xBD" "b").size());
}

TEST_F(ChatCommandsTest, ChatPushFillsTheRoomCacheBeforeAnOpenWindowHearsIt) {
    std::vector<std::size_t> cacheSizeSeen;
    Messenger<std::shared_ptr<Chat::UpdateChatView>>::AddListener(
        CHAT_COMMAND::UPDATE_CHAT,
        [&](const std::shared_ptr<Chat::UpdateChatView>& view) {
            // A failed ASSERT leaves just this lambda, not the test; cacheSizeSeen then stays
            // empty and the check after the push fails too.
            ASSERT_TRUE(view);
            cacheSizeSeen.push_back(DataScript::GetChatCache(1).Count());
        },
        owner);
    buffer.ExecuteCommand(15000, R"({"globalChatUsersAmount":3,"provChatUsersAmount":2,"chatTab":1,
        "messages":[{"messageId":1,"message":"a","userView":{"userId":5,"userName":"Ann"}},
                    {"messageId":2,"message":"b","userView":{"userId":6,"userName":"Max"}}]})");
    // Comparing the whole vector also proves that the listener ran once for the one push.
    ASSERT_EQ(cacheSizeSeen, std::vector<std::size_t>{3u});  // placeholder + both lines, already there
    EXPECT_EQ(DataScript::GetChatCache(0).Count(), 1u);
    // Index 0 is the placeholder, so the second pushed line sits at index 2.
    EXPECT_EQ(DataScript::GetChatCache(1)[2].message, "b");
}

TEST_F(ChatCommandsTest, CacheTakesOnlyLinesOfAKnownRoom) {
    buffer.ExecuteCommand(15000, R"({"chatTab":-1,"messages":[{"messageId":1,"userView":{"userId":5}}]})");
    buffer.ExecuteCommand(15000, R"({"chatTab":7,"messages":[{"messageId":2,"userView":{"userId":5}}]})");
    buffer.ExecuteCommand(15000, "");  // an empty payload is no view: logged, nothing cached
    EXPECT_EQ(DataScript::GetChatCache(0).Count(), 1u);
    EXPECT_EQ(DataScript::GetChatCache(1).Count(), 1u);
    // A push for room 0 does add its line, so the unchanged counts above come from the rejected
    // rooms and not from a cache that takes nothing.
    buffer.ExecuteCommand(15000, R"({"chatTab":0,"messages":[{"messageId":3,"userView":{"userId":5}}]})");
    EXPECT_EQ(DataScript::GetChatCache(0).Count(), 2u);
}

TEST_F(ChatCommandsTest, MutePushDropsTheUsersLinesFromBothCaches) {
    buffer.ExecuteCommand(15000, R"({"chatTab":0,"messages":[{"messageId":1,"userView":{"userId":5}},
                                                          {"messageId":2,"userView":{"userId":6}}]})");
    buffer.ExecuteCommand(15000, R"({"chatTab":1,"messages":[{"messageId":3,"userView":{"userId":5}}]})");
    // Room 0 goes from 1 + 2 = 3 entries to 2, and room 1 from 1 + 1 = 2 to its placeholder alone.
    buffer.ExecuteCommand(15001, "5");
    ASSERT_EQ(DataScript::GetChatCache(0).Count(), 2u);
    // Message 2 was at index 2 and moves up to 1 when user 5's line ahead of it is removed.
    EXPECT_EQ(DataScript::GetChatCache(0)[1].messageId, 2);
    EXPECT_EQ(DataScript::GetChatCache(1).Count(), 1u);
}

TEST_F(ChatCommandsTest, NewConversationsCountIsDecodedAndChangesNothing) {
    EXPECT_NO_THROW(buffer.ExecuteCommand(15004, "3"));
    EXPECT_EQ(DataScript::GetChatCache(0).Count(), 1u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ChatCommandsTest, ConversationWithoutUserOrMessageListDecodesAsMissingParts) {
    std::vector<std::shared_ptr<MailAndReports::SingleConversationView>> heard;
    // Both commands carry the same view type, so one vector collects them in the order they are
    // executed.
    for (auto command : {CHAT_COMMAND::GET_CONVERSATION, CHAT_COMMAND::UPDATE_CONVERSATION}) {
        Messenger<std::shared_ptr<MailAndReports::SingleConversationView>>::AddListener(
            command, [&](const std::shared_ptr<MailAndReports::SingleConversationView>& v) { heard.push_back(v); },
            owner);
    }
    buffer.ExecuteCommand(15005, R"({"conversationId":8})");
    // Here user is an explicit null, while the payload before leaves the key out. The message id
    // is a JSON string, unlike the numeric ids of room lines.
    buffer.ExecuteCommand(15007, R"({"conversationId":8,"user":null,
        "conversation":[{"messageId":"77","message":"\u202Eevil","isMyMessage":true}]})");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0]->user.has_value());
    EXPECT_FALSE(heard[0]->conversation.has_value());
    ASSERT_TRUE(heard[1]->conversation.has_value());
    EXPECT_EQ((*heard[1]->conversation)[0].messageId, "77");
}

}  // namespace
