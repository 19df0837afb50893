#pragma once
// The popup fixture with the chat's components and the popup bundle's real templates, the CHAT buffer to
// receive the server's commands, and a few ready-made lines.
#include "../../base/popups/BuildingPopupsFixture.hpp"
#include "communication/chat/ChatBuffer.hpp"
#include "communication/chat/ChatComponentTypes.hpp"
#include "communication/chat/ChatPopupScript.hpp"
#include "core/state/DataScript.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/platform/Localization.hpp"
#include "framework/popups/records/ChatView.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ChatTest {

using BuildingPopupsTest::Sent;

inline Chat::ChatItemPreview Line(std::int64_t id, std::int64_t userId, std::string message, bool mine = false,
                                  std::string userName = "") {
    Chat::ChatItemPreview line;
    line.messageId = id;
    line.message = std::move(message);
    line.date = "10:0" + std::to_string(id % 10);
    line.userView = SimpleUserView{userId, userName.empty() ? "User" + std::to_string(userId) : userName,
                                   "ab%files/%ui%1#avatar", 4};
    line.isMyMessage = mine;
    return line;
}

class ChatFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        ChatComponentTypes::Register();
        DataScript::Reset();
        DataScript::EnsureListening();
        BuildingPopupsFixture::SetUp();
        engine::Localization::Instance().LoadFromText(R"({"EN": {"GENERAL_YOU": "You"}})");
    }
    void TearDown() override {
        BuildingPopupsFixture::TearDown();
        DataScript::Reset();
    }

    // Opens the window as the HUD does and runs until its rooms are set up and the list rests.
    Chat::ChatPopupScript* Open() {
        auto* popup = Show<Chat::ChatPopupScript>(std::make_shared<ChatView>());
        Frames(30);
        return popup;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(1.0 / 60);
        }
    }
    // The CHAT requests sent since the last call.
    std::vector<Sent> ChatRequests() {
        std::vector<Sent> out;
        for (const auto& s : TakeSent()) {
            if (s.family == 15 || (s.family == 1 && s.command == 1026)) {
                out.push_back(s);
            }
        }
        return out;
    }
    void Push(const Chat::UpdateChatView& view) { buffer.ExecuteCommand(15000, engine::json::Write(view)); }
    static Chat::UpdateChatView Update(Chat::CHAT_TAB tab, std::vector<Chat::ChatItemPreview> lines,
                                       bool provinceAvailable = true) {
        Chat::UpdateChatView view;
        view.globalChatUsersAmount = 12;
        view.provChatUsersAmount = 3;
        view.provinceChatAvailable = provinceAvailable;
        view.chatTab = tab;
        view.messages = std::move(lines);
        return view;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    // The messages of the lines the list shows now, top to bottom (the placeholder as "").
    static std::vector<std::string> ShownLines(Chat::ChatScroll& scroll) {
        std::vector<std::string> out;
        for (int i = 0; i < scroll.ItemCount(); ++i) {
            if (auto* holder = scroll.adapter->HolderOf(i)) {
                auto* script = holder->script.Get();
                out.push_back(script && script->messageText ? script->messageText->text() : "");
            }
        }
        return out;
    }

    ChatBuffer buffer;
};

}  // namespace ChatTest
