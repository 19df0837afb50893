#pragma once
// The conversation list's model of one message: the message, the other player and the measured bubble.
#include "communication/chat/ConversationMessageView.hpp"
#include "communication/chat/ScrollScheme.hpp"
#include "core/records/SimpleUserView.hpp"
#include "engine/runtime/Math.hpp"

namespace MailAndReports {

struct MailMessagesScrollItemModel : Scroll::ItemModel {
    ConversationMessageView messageView;
    // The other player of the conversation shown when the model was made.
    SimpleUserView userView;
    engine::Vec2 bgSize;
};

}  // namespace MailAndReports
