// The real client against devserver's chat scenario: the HUD's chat button opens the chat on the
// world room with the lines pushed since login, a typed line goes out and comes back, and the province
// room shows its own lines.
#include "communication/chat/ChatPopupScript.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"


#include <algorithm>
#include <string>
#include <vector>

namespace {

class ChatE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles("chat.json");
    }
    engine::SceneObject* HudObject(const std::string& path) {
        auto* group = Find<AvatarGroupCanvasScript>();
        auto* hud = group ? group->gameObject()->parent() : nullptr;
        return hud ? hud->Find(path) : nullptr;
    }
    static Chat::ChatPopupScript* Chat() {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Chat::ChatPopupScript*>(host->script.Get()) : nullptr;
    }
    // The messages of the room shown, oldest first (the placeholder left out).
    static std::vector<std::string> Lines(Chat::ChatPopupScript& chat) {
        std::vector<std::string> out;
        for (const auto& model : chat.scroll->adapter->data) {
            if (model->userId != -1) {
                out.push_back(model->chatItemPreview.message);
            }
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(ChatE2ETest, ChatShowsTheRoomsAndSendsALineThatComesBack) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    RunFor(3.0);  // the rooms' lines are pushed after login
    Tap(HudObject("Bottom/Chat"));
    Chat::ChatPopupScript* chat = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (chat = Chat()) != nullptr && chat->scroll && chat->scroll->adapter; }))
        << "the chat did not open";
    ASSERT_TRUE(RunUntil([&] { return Lines(*chat).size() >= 4; })) << "the world room's cached lines";
    EXPECT_TRUE(Has(Lines(*chat), "Hello everyone! Who is near the river province?"));
    ASSERT_TRUE(RunUntil([&] { return !Received(15, 15000).empty(); }));
    EXPECT_EQ(Received(15, 15000), std::vector<std::string>{""});
    ASSERT_TRUE(RunUntil([&] { return chat->globalAmountText->text() == "(128)"; }));
    ASSERT_TRUE(RunUntil([&] { return !chat->scroll->SpinnerShown(); })) << "the spinner went away";

    Tap(chat->inputField->gameObject());
    engine::Input::InjectText("Hello");
    RunFor(0.2);
    Tap(chat->sendMessageButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !Received(15, 15003).empty(); }));
    EXPECT_EQ(Received(15, 15003), std::vector<std::string>{R"([0,"Hello"])"});
    EXPECT_TRUE(RunUntil([&] { return Has(Lines(*chat), "Hello from the base!"); })) << "the line came back";

    Tap(chat->tabScript->buttons.at(1)->gameObject());
    ASSERT_TRUE(RunUntil([&] { return chat->currentTab == Chat::CHAT_TAB::PROV; }));
    EXPECT_TRUE(RunUntil([&] { return Has(Lines(*chat), "Province meeting at the old mill, 20:00."); }));
    EXPECT_FALSE(Has(Lines(*chat), "Hello from the base!"));
}

}  // namespace
