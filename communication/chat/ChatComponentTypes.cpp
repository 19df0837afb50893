/*
 * Maps type-name strings to component classes for the templates. The strings of ChatPopupScript,
 * ChatScroll and ChatItemScript equal what their TypeName() returns and have to stay in step with
 * it, and registration must come before a template naming them is loaded.
 */
#include "communication/chat/ChatComponentTypes.hpp"

#include "communication/chat/ChatItemScript.hpp"
#include "communication/chat/ChatPopupScript.hpp"
#include "communication/chat/ChatScroll.hpp"
#include "communication/mail/ConvDialogItemScript.hpp"
#include "communication/mail/MailMessagesScroll.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void ChatComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Chat::ChatPopupScript>("Chat::ChatPopupScript");
    ComponentRegistry::Register<Chat::ChatScroll>("Chat::ChatScroll");
    ComponentRegistry::Register<Chat::ChatItemScript>("Chat::ChatItemScript");
    ComponentRegistry::Register<MailAndReports::MailMessagesScroll>("MailAndReports::MailMessagesScroll");
    ComponentRegistry::Register<MailAndReports::ConvDialogItemScript>("MailAndReports::ConvDialogItemScript");
}
