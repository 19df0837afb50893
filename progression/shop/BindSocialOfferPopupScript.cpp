/*
 * Fills a popup that promises a bonus for signing in and wires its three buttons. InitItems binds
 * the buttons before it looks at the view, so the popup can be closed even when there is no bonus
 * to draw. The buttons all end in ClosePopup, whose closed_ flag lets the base close run once.
 */
#include "progression/shop/BindSocialOfferPopupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "progression/account/SocialsManager.hpp"
#include "framework/widgets/Ui.hpp"

void BindSocialOfferPopupScript::DescribeFields(engine::FieldList<BindSocialOfferPopupScript>& f) {
    using S = BindSocialOfferPopupScript;
    f.Field("parentBtn", &S::parentBtn)
        .Field("closeBtn", &S::closeBtn)
        .Field("signInBtn", &S::signInBtn)
        .Field("iconComponent", &S::iconComponent)
        .Field("bonusAmountText", &S::bonusAmountText);
}

void BindSocialOfferPopupScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

void BindSocialOfferPopupScript::InitItems(const std::shared_ptr<BindSocialOfferView>& view) {
    currentView = view;
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(signInBtn.Get(), [this] {
        if (SocialsManager::Instance != nullptr) {
            SocialsManager::Instance->Login(BIND_TYPE::FB);
        }
        ClosePopup();
    });
    // Without a bonus, or with an empty icon url, both the icon and the amount stay as they were,
    // since the amount text is set only past this return.
    if (!view || !view->bonusAmount || view->bonusAmount->url.empty()) {
        return;
    }
    if (auto* icon = iconComponent.Get()) {
        engine::Ref<ComponentSpriteScript> ref(icon);
        icon->SetUrl(view->bonusAmount->url, [ref] {
            if (auto* i = ref.Get()) {
                i->SetNativeSize();
            }
        });
    }
    Ui::SetText(bonusAmountText.Get(), std::to_string(view->bonusAmount->value));
}
