/*
 * Fills one row of a mail conversation from a message model and the user it belongs to. InitItems
 * does the work in one pass: date and name first, then the parts kept for the other side's
 * messages, then the text, drawn through helpers of the chat row it derives from.
 */
#include "communication/mail/ConvDialogItemScript.hpp"

#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

namespace MailAndReports {

void ConvDialogItemScript::DescribeFields(engine::FieldList<ConvDialogItemScript>& f) {
    f.Inherit<Chat::ChatItemScript>();
}

void ConvDialogItemScript::InitItems(std::function<void()> onUserClicked,
                                     const std::shared_ptr<MailMessagesScrollItemModel>& messageModel,
                                     const SimpleUserView& userView) {
    // Without a model the row keeps what it showed before, currentModel included.
    if (!messageModel) {
        engine::Log::Error("Null view!");
        return;
    }
    const ConversationMessageView& message = messageModel->messageView;
    const bool textChanged = TextChanged(message.message);
    currentModel = messageModel;
    // A userId of 0 skips date, name and buttons but still gets its text below; a negative id
    // draws nothing.
    if (userView.userId > 0) {
        if (auto* date = dateText.Get()) {
            date->SetText(message.date);
        }
        ShowName(message.isMyMessage, userView.userName);
        if (!message.isMyMessage) {
            if (auto* vip = vipText.Get()) {
                vip->SetText("VIP:" + std::to_string(userView.vipLevel));
            }
            if (auto* avatar = avatarComponent.Get(); avatar != nullptr && !userView.avatarUrl.empty()) {
                avatar->SetUrl(userView.avatarUrl);
            }
            if (auto* actions = actionsBtn.Get()) {
                actions->SetOnClick([onUserClicked] {
                    if (onUserClicked) {
                        onUserClicked();
                    }
                });
                actions->SetInteractable(true);
            }
            if (auto* avatar = avatarBtn.Get()) {
                // Copied by value because userView is only a reference, while the click comes
                // after this call has returned.
                const std::int64_t userId = userView.userId;
                avatar->SetOnClick([userId] { UserBuffer::GetUserProfile(userId); });
            }
        }
    }
    if (userView.userId >= 0) {
        ShowText(message.message, textChanged, message.isMyMessage, *messageModel, messageModel->bgSize,
                 messageModel);
    }
}

}  // namespace MailAndReports
