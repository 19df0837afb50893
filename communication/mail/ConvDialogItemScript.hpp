#pragma once
// One message of a conversation, drawn like a chat line; the other player's messages open the partner
// menu and the profile. The bubble keeps the template's sprite and the name is not a button.
#include "communication/chat/ChatItemScript.hpp"
#include "communication/mail/MailMessagesScrollItemModel.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace MailAndReports {

class ConvDialogItemScript : public Chat::ChatItemScript {
public:
    std::shared_ptr<MailMessagesScrollItemModel> currentModel;

    void InitItems(std::function<void()> onUserClicked, const std::shared_ptr<MailMessagesScrollItemModel>& messageModel,
                   const SimpleUserView& userView);

    std::string TypeName() const override { return "MailAndReports::ConvDialogItemScript"; }
    static void DescribeFields(engine::FieldList<ConvDialogItemScript>& f);
};

}  // namespace MailAndReports
