/*
 * Turns one entry of a building's radial menu into a working button. InitItems sets the text,
 * picks a server request from the view's action and binds it to the click together with the
 * callback that closes the menu. The building requests carry the cell id, while the army, science
 * and hero requests need nothing from the cell.
 */
#include "base/base/BuildingActionButtonScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/base/BuildingBuffer.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "base/science/ScienceBuffer.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

void BuildingActionButtonScript::DescribeFields(engine::FieldList<BuildingActionButtonScript>& f) {
    f.Field("buttonComponent", &BuildingActionButtonScript::buttonComponent);
    f.Field("textComponent", &BuildingActionButtonScript::textComponent);
    f.Field("imageComponent", &BuildingActionButtonScript::imageComponent);
}

void BuildingActionButtonScript::InitItems(const BuildingActionsButtonView& view, std::int32_t cellId,
                                           std::int32_t /*buildId*/, const std::string& desc,
                                           std::function<void()> closeRadialMenuAction) {
    if (auto* text = textComponent.Get()) {
        text->SetText(desc);
    }
    // Each request captures at most the cell id, by value, so it stays valid after InitItems has
    // returned.
    std::function<void()> request;
    switch (view.action) {
        case BUILDING_ACTIONS::UNKNOWN:
            gameObject()->SetActive(false);
            return;
        case BUILDING_ACTIONS::INFO:
            request = [cellId] { BuildingBuffer::GetBuildingInfo(cellId); };
            break;
        case BUILDING_ACTIONS::UPGRADE:
            request = [cellId] { BuildingBuffer::GetBuildingUpgradeInfo(cellId); };
            break;
        case BUILDING_ACTIONS::ARMY:
            request = [] { ArmyBuffer::GetArmy(Army::ARMY_TYPE::OFFENCE); };
            break;
        case BUILDING_ACTIONS::SCIENCE:
            request = [] { ScienceBuffer::GetScienceInfo(Science::SCIENCE_TYPE::BASE); };
            break;
        case BUILDING_ACTIONS::HERO_SKILL_UPGRADE:
            request = [] { HeroBuffer::GetTrainingHeroInfo(); };
            break;
        default:
            // MAIL, EXPLORE and kinds from a newer server: the button shows and does nothing
            return;
    }
    auto* button = buttonComponent.Get();
    if (button == nullptr) {
        return;
    }
    // The menu is closed before the request goes out, and an empty close callback is skipped. Both
    // functions are moved into the handler, which owns them from then on.
    button->SetOnClick(
        [close = std::move(closeRadialMenuAction), request = std::move(request)] {
            if (close) {
                close();
            }
            request();
        },
        true);
    // Brings back a button that an earlier UNKNOWN entry had hidden.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
    }
}
