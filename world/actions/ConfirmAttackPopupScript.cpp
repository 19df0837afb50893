/*
 * Fills the shield warning and wires its buttons: three of them just close the popup, while the
 * attack button first sends the stored attack with the confirmed flag set and then closes. The
 * view is kept in currentView because the button's action runs long after InitItems has returned.
 */
#include "world/actions/ConfirmAttackPopupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "framework/text/Utils.hpp"
#include "framework/widgets/Ui.hpp"
#include "world/world/WarBuffer.hpp"

void ConfirmAttackPopupScript::DescribeFields(engine::FieldList<ConfirmAttackPopupScript>& f) {
    using S = ConfirmAttackPopupScript;
    f.Field("parentBtn", &S::parentBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("cancelBtn", &S::cancelBtn)
        .Field("attackBtn", &S::attackBtn)
        .Field("infoText", &S::infoText);
}

void ConfirmAttackPopupScript::InitItems(const std::shared_ptr<ConfirmAttackPopupView>& view) {
    currentView = view;
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(cancelBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(attackBtn.Get(), [this] {
        if (currentView) {
            WarBuffer::MakeAttack(currentView->attackView, true);
        }
        ClosePopup();
    });
    Ui::SetText(infoText.Get(), InfoText(view->deltaTime));
}

std::string ConfirmAttackPopupScript::InfoText(std::int64_t deltaTime) const {
    // Zero or negative time leaves nothing to print, so a complete text without a time is used.
    if (deltaTime <= 0) {
        return LocalizationHelper::GetLocalizedText("SHIELD_INFO_WITHOUT_TIME_FULL");
    }
    // The date stands between the two font tags, as arguments 1 to 3, so only the time gets their
    // font and colour.
    return CompositeFormat::Format(formatWithTime, LocalizationHelper::GetLocalizedText("SHIELD_INFO_PART_0"),
                                   fontTagsFirst, Utils::FormatDate(deltaTime), fontTagsSecond,
                                   LocalizationHelper::GetLocalizedText("SHIELD_INFO_PART_1"));
}

void ConfirmAttackPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}
