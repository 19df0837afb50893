#pragma once
// The conversation side of the mail window's MAIL tab: the conversation shown, its new messages from
// pushes, the box to write to the other player and the partner menu (profile, add friend). The window
// owns one, gives it its parts and tells it whether the MAIL tab is shown:
//
//     conversation.parts = {messages, inputField, sendMsgBtn, actionsGO, actionButtons, emptyText};
//     conversation.mailTabShown = [this] { return currentTabTypeId == MAIL_AND_REPORTS_TAB_ID::MAIL; };
//     conversation.markRowAsNew = [this](std::int64_t userId) { scroll->UpdateTabBackground(userId, ...); };
//     conversation.Listen(gameObject());
#include "communication/chat/SingleConversationView.hpp"
#include "communication/mail/MailMessagesScroll.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace MailAndReports {

class MailConversation {
public:
    // The partner menu's buttons.
    enum ACTION_BUTTON { PROFILE = 0, ADD_FRIEND = 1 };
    static constexpr const char* EMPTY_PHRASE = "POPUP_REPORTS_EMPTY_MESSAGES";

    struct Parts {
        engine::Ref<MailMessagesScroll> messages;
        engine::Ref<engine::ui::InputField> inputField;
        engine::Ref<SingleActionButton> sendMsgBtn;
        engine::Ref<engine::SceneObject> actionsGO;
        std::vector<engine::Ref<SingleActionButton>> actionButtons;
        engine::Ref<engine::ui::Label> emptyText;
    };

    Parts parts;
    std::function<bool()> mailTabShown;
    // Gives the row of that user the unread background when it is in view.
    std::function<void(std::int64_t userId)> markRowAsNew;
    std::shared_ptr<SingleConversationView> currentConversationView;

    // Hears GET_CONVERSATION, UPDATE_CONVERSATION and ADD_FRIEND for the owner's life, binds the send
    // button and the menu's background, and hands the message list its partner menu and user.
    void Listen(engine::SceneObject* owner);

    void OnConversation(const std::shared_ptr<SingleConversationView>& view);
    void OnNewMessages(const std::shared_ptr<SingleConversationView>& view);
    void OnAddFriend(bool added);
    void Send();
    void OpenActions();
    void HideActions();
    // The REPORT tab was chosen.
    void Clear() { currentConversationView.reset(); }

private:
    bool MailTabShown() const { return !mailTabShown || mailTabShown(); }
    void ShowEmptyText(bool shown);
    std::int64_t PartnerId() const;

    // Parts and this object go with the owner; callbacks check this token.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace MailAndReports
