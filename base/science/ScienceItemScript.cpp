/*
 * Shows one science as a tile and opens its research window on a tap. InitItems keeps the view,
 * works out whether the science is blocked, researched or open, and sets the texts, groups and
 * button to match. Once the icon's callback runs, the tile may be marked for the tutorial. OnClick
 * works from the kept view, so it asks for the science set by the last InitItems.
 */
#include "base/science/ScienceItemScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

namespace Science {


void ScienceItemScript::DescribeFields(engine::FieldList<ScienceItemScript>& f) {
    using S = ScienceItemScript;
    f.Field("backgroundComponent", &S::backgroundComponent)
        .Field("iconComponent", &S::iconComponent)
        .Field("button", &S::button)
        .Field("unavailableColor", &S::unavailableColor)
        .Field("requieredGroupGO", &S::requieredGroupGO)
        .Field("requieredText", &S::requieredText)
        .Field("researchedGroupGO", &S::researchedGroupGO)
        .Field("scienceNameText", &S::scienceNameText)
        .Field("scienceLevelText", &S::scienceLevelText);
}

void ScienceItemScript::InitItems(SimpleScienceView view) {
    view_ = std::move(view);
    // Any requirements text blocks the tile, whatever the level. Without one, level 5 of 5 is
    // researched, and 2 of 5 is open and shows 2/5; the level text is empty in the other two
    // states.
    const bool blocked = !view_.requirements.empty();
    const bool researched = !blocked && view_.currentLevel >= view_.maxLevel;
    if (blocked) {
        if (auto* icon = iconComponent.Get()) {
            if (auto* image = icon->gameObject()->GetComponent<engine::ui::Image>()) {
                image->SetColor(unavailableColor);
            }
        }
        Ui::SetText(requieredText.Get(), view_.requirements);
    }
    Ui::SetActive(requieredGroupGO.Get(), blocked);
    Ui::SetActive(researchedGroupGO.Get(), researched);
    Ui::SetInteractable(button.Get(), !blocked);
    Ui::Bind(button.Get(), [this] { OnClick(); });
    Ui::SetText(scienceNameText.Get(), view_.scienceName);
    Ui::SetText(scienceLevelText.Get(), !blocked && !researched ? std::to_string(view_.currentLevel) + "/" +
                                                                      std::to_string(view_.maxLevel)
                                                                : std::string());
    if (auto* background = backgroundComponent.Get(); background != nullptr && !view_.backgroundUrl.empty()) {
        background->SetUrl(view_.backgroundUrl);
    }
    if (auto* icon = iconComponent.Get(); icon != nullptr && !view_.url.empty()) {
        icon->SetUrl(view_.url, [this] { AddTutorialMarker(); });
    }
}

void ScienceItemScript::AddTutorialMarker() {
    auto* tile = button.Get();
    // Only the tile that passes the check for child 0 is marked, so the tutorial points at one
    // place in the list.
    if (tile != nullptr && Tutorial::TutorialComponent::IsLiveChildAt(gameObject(), 0)) {
        Tutorial::TutorialComponent::Mark(tile->gameObject(), Tutorial::TUTOR_TYPE::SCIENCE,
                                          Tutorial::TUTORIAL_EVENT::ON_SCIENCE_ITEM_SELECTED, tile->gameObject());
    }
}

void ScienceItemScript::OnClick() {
    // The button is already not interactable for a blocked science; the check here also covers a
    // direct call.
    if (!view_.requirements.empty()) {
        return;
    }
    // This way of closing skips the list's own close buttons, which would drop the return action.
    // The research window can therefore still pick it up.
    if (PopupManager::Instance != nullptr) {
        PopupManager::Instance->CloseAllPopups();
    }
    ScienceBuffer::GetSingleScienceInfo(view_.scienceType, view_.scienceId);
}

}  // namespace Science
