#include "world/actions/MainImageGroupScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "world/actions/ActionsUi.hpp"

void MainImageGroupScript::DescribeFields(engine::FieldList<MainImageGroupScript>& f) {
    using S = MainImageGroupScript;
    f.Field("mainImageComponent", &S::mainImageComponent)
        .Field("mainImgDescription", &S::mainImgDescription)
        .Field("iconI", &S::iconI)
        .Field("userInfoBtn", &S::userInfoBtn)
        .Field("vipText", &S::vipText);
}

void MainImageGroupScript::Clear() {
    ActionsUi::SetActive(iconI.Get(), false);
    ActionsUi::SetActive(ActionsUi::ParentOf(mainImgDescription.Get()), false);
    ActionsUi::SetInteractable(userInfoBtn.Get(), false);
    ActionsUi::SetText(vipText.Get(), "");
    ActionsUi::SetText(mainImgDescription.Get(), "");
}

void MainImageGroupScript::BindProfile(std::int64_t userId) {
    if (userInfoBtn) {
        UIButtonsScript::GetButtonAction(UIButtonsScript::BUTTON_TYPE::PROFILE, userId, userInfoBtn.Get());
    }
}

void MainImageGroupScript::SetUserItems(const std::optional<ProvinceSimpleUserView>& user) {
    Clear();
    currentUserView = user;
    if (!user) {
        return;
    }
    BindProfile(user->userId);
    ActionsUi::SetActive(iconI.Get(), true);
    ActionsUi::SetInteractable(userInfoBtn.Get(), true);
    ActionsUi::SetText(vipText.Get(), "VIP:" + std::to_string(user->vipLevel));
    ActionsUi::SetActive(ActionsUi::ParentOf(vipText.Get()), true);
    SetMainImage(user->avatarUrl);
}

void MainImageGroupScript::SetFarmItems(const ProvinceObjectView& object,
                                        const std::optional<ProvinceSimpleUserView>& user) {
    Clear();
    SetMainImage(object.url);
    ShowDescription(object.name);
    if (user) {
        currentUserView = user;
        // the picture stays non-interactable; the owner's name in the popup runs this link
        BindProfile(user->userId);
    }
}

void MainImageGroupScript::SetStrikeItems(const ProvinceObjectView& object) {
    Clear();
    ShowDescription(object.name);
    SetMainImage(object.url);
}

void MainImageGroupScript::ShowDescription(const std::string& text) {
    ActionsUi::SetActive(ActionsUi::ParentOf(mainImgDescription.Get()), true);
    ActionsUi::SetText(mainImgDescription.Get(), text);
}

void MainImageGroupScript::SetMainImage(const std::string& url) {
    ActionsUi::LoadSprite(mainImageComponent.Get(), url);
}

void MainImageGroupScript::OnImageClicked() {
    if (auto* button = userInfoBtn.Get()) {
        button->InvokeAction();
    }
}
