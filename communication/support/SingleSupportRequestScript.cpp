/*
 * Fills one row of the support window's request list and binds its two buttons. Init takes all it
 * shows from a ComplaintView: status icon, topic, time and a coloured number. Pressing the row
 * asks SupportBuffer for the conversation, while the close button only reports the id to the
 * callback given by the list's owner.
 */
#include "communication/support/SingleSupportRequestScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RichText.hpp"

void SingleSupportRequestScript::DescribeFields(engine::FieldList<SingleSupportRequestScript>& f) {
    using S = SingleSupportRequestScript;
    f.Field("statusImg", &S::statusImg)
        .Field("requestNameText", &S::requestNameText)
        .Field("requestTimeText", &S::requestTimeText)
        .Field("requestIdText", &S::requestIdText)
        .Field("itemBtn", &S::itemBtn)
        .Field("closeRequestBtn", &S::closeRequestBtn);
}

void SingleSupportRequestScript::Init(const ComplaintView& view,
                                      const std::vector<std::shared_ptr<engine::Sprite>>& statusIcons,
                                      std::function<void(std::int32_t)> onClose) {
    requsetId = view.compId;
    // OPENED gives icon 0, and HAS_ANSWER, CLOSED and UNKNOWN give 1. The size check below leaves
    // the image unchanged when the list is too short.
    const std::size_t icon = view.status == SUPPORT_REQUEST_STATUS::OPENED ? 0 : 1;
    if (auto* image = statusImg.Get(); image != nullptr && icon < statusIcons.size()) {
        image->SetSprite(statusIcons[icon]);
    }
    Ui::SetText(requestNameText.Get(), view.topic);
    Ui::SetText(requestTimeText.Get(), view.time);
    if (auto* idText = requestIdText.Get()) {
        idText->SetText("# " + std::to_string(view.compId));
        // Grouped differently from the icon: an UNKNOWN request gets icon 1 but the waiting
        // colour.
        const bool answered =
            view.status == SUPPORT_REQUEST_STATUS::HAS_ANSWER || view.status == SUPPORT_REQUEST_STATUS::CLOSED;
        if (const auto color = engine::ui::RichText::ParseColor(answered ? ANSWERED_COLOR : WAITING_COLOR)) {
            idText->SetColor(*color);
        } else {
            // A colour text that cannot be parsed is logged and the number turns white, so it does
            // not keep an earlier colour.
            engine::Log::Error("Wrong color!");
            idText->SetColor(engine::Color::White());
        }
    }
    // Copied because view is a reference that may not outlive this call, while the button
    // callbacks run later.
    const std::int32_t id = view.compId;
    Ui::Bind(itemBtn.Get(), [id] { SupportBuffer::GetSupportDialog(id); });
    const bool closable = view.status != SUPPORT_REQUEST_STATUS::CLOSED;
    Ui::SetActive(closeRequestBtn.Get(), closable);
    if (closable) {
        // Bound only for requests that can still be closed; on a closed one the button is hidden.
        Ui::Bind(closeRequestBtn.Get(), [id, onClose = std::move(onClose)] {
            if (onClose) {
                onClose(id);
            }
        });
    }
}
