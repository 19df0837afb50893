/*
 * Declares a popup whose child widgets are held as engine::Ref handles, which the methods resolve
 * with Get() at the point of use. The two overrides sit beside using declarations that keep the
 * base overloads of the same names visible; without them an override would hide the others.
 */
#pragma once
// The social binding offer: the bonus promised for binding the account, and the sign-in button.
#include "engine/runtime/Object.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/BindSocialOfferView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class BindSocialOfferPopupScript : public Popup<BindSocialOfferView> {
public:
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> signInBtn;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<AbstractText> bonusAmountText;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<BindSocialOfferView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    std::string TypeName() const override { return "BindSocialOfferPopupScript"; }
    static void DescribeFields(engine::FieldList<BindSocialOfferPopupScript>& f);

private:
    // Turns true on the first ClosePopup and is not set back, so later calls return early.
    bool closed_ = false;
};
