#pragma once
// Asks before an attack that would end the player's own shield; its attack button sends the same attack
// again, confirmed.
#include "engine/runtime/Object.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/world/ConfirmAttackPopupView.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class ConfirmAttackPopupScript : public Popup<ConfirmAttackPopupView> {
public:
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> cancelBtn;
    engine::Ref<SingleActionButton> attackBtn;
    engine::Ref<AbstractText> infoText;
    std::string formatWithTime = "{0} {1}{2}{3}\n{4}";
    std::string fontTagsFirst = "<font=\"St.Transmission/ST_Buttons_Headers_Black_Outline_Shadow\"><color=#F8FbFFFF>";
    std::string fontTagsSecond = "</color></font>";

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ConfirmAttackPopupView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;

    // The shield text for deltaTime ms of shield.
    std::string InfoText(std::int64_t deltaTime) const;

    std::string TypeName() const override { return "ConfirmAttackPopupScript"; }
    static void DescribeFields(engine::FieldList<ConfirmAttackPopupScript>& f);

private:
    bool closed_ = false;
};
