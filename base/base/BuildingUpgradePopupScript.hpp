#pragma once
// The build or upgrade popup (BUILDING_UPGRADE_INFO): the building's rows with their next-level change and
// one of three groups: the WOOD and ORE price with the construction time (and the build buttons), the
// buildings required first, or the progress of the running construction. While the builders work on
// another building the upgrade button opens the busy panel instead of building.
#include "base/base/BuildersBusyView.hpp"
#include "base/base/BuildingCellView.hpp"
#include "base/base/BuildingUpgradePopupView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}
class RequieredBuildingItemScript;

class BuildingUpgradePopupScript : public Popup<BuildingUpgradePopupView> {
public:
    static constexpr float WOOD_X = -156.0f;
    static constexpr float ORE_X = 223.0f;
    static constexpr const char* BUILD_KEY = "GENERAL_BUILD";
    static constexpr const char* UPGRADE_KEY = "GENERAL_UPGRADE";

    engine::Ref<SingleActionButton> parentButton;
    engine::Ref<SingleActionButton> closeButton;
    engine::Ref<ComponentSpriteScript> buildingComponent;
    engine::Ref<engine::ui::Label> headerText;
    engine::Ref<engine::SceneObject> infoTextContainer;
    // Carries BuildingUpgradeInfoItemScript.
    std::shared_ptr<engine::Template> buildingInfoItemPrefab;

    engine::Ref<engine::SceneObject> priceDescriptionBackgroundGO;
    engine::Ref<engine::SceneObject> buttonsGroupGO;
    engine::Ref<engine::SceneObject> progressGroupGO;
    engine::Ref<engine::SceneObject> requirementsGroupGO;

    engine::Ref<engine::ui::RectTransform> woodPriceRT;
    engine::Ref<engine::ui::RectTransform> orePriceRT;
    engine::Ref<engine::ui::Label> woodAmountText;
    engine::Ref<ComponentSpriteScript> woodAmountComponent;
    engine::Ref<engine::ui::Label> oreAmountText;
    engine::Ref<ComponentSpriteScript> oreAmountComponent;
    engine::Ref<engine::ui::Label> requirementsGroupWoodAmountText;
    engine::Ref<ComponentSpriteScript> requirementsGroupWoodIconComponent;
    engine::Ref<engine::ui::Label> requirementsGroupOreAmountText;
    engine::Ref<ComponentSpriteScript> requirementsGroupOreIconComponent;
    engine::Ref<RequieredBuildingItemScript> requirementsBuildingScript;

    engine::Ref<engine::ui::Label> upgradeTimerText;
    engine::Ref<SingleActionButton> instantButton;
    engine::Ref<engine::ui::Label> instantAmountText;
    engine::Ref<ComponentSpriteScript> instantIconComponent;
    engine::Ref<SingleActionButton> upgradeButton;
    engine::Ref<AbstractText> upgradeButtonActionText;
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<AbstractText> progressText;
    // Carries BuildersBusyScript.
    std::shared_ptr<engine::Template> buildersBusyPrefab;

    // The building that occupies the builders, while the server says so.
    std::shared_ptr<BuildersBusyView> busyView;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<BuildingUpgradePopupView>& view) override;

    void OnBuildersBusy(const std::shared_ptr<BuildersBusyView>& view);
    void OnUpdateBuildingInfo(const std::shared_ptr<BuildingCellView>& cellView);
    void BuildInstant();
    void Upgrade();

    // The popup's own countdown: its object's name and its type name.
    std::string TimerName() const;
    // The bar at (fullTime - timeLeft) / fullTime.
    void SetProgress(std::int64_t fullTime, std::int64_t timeLeft);
    // The open busy panel, or none.
    engine::SceneObject* busyPanel() const { return busyPanel_.Get(); }

    std::string TypeName() const override { return "BuildingUpgradePopupScript"; }
    static void DescribeFields(engine::FieldList<BuildingUpgradePopupScript>& f);

private:
    void ShowPrices(const StuffKitView& price);
    void ShowGroups(const BuildingUpgradePopupView& view);
    void RunCountdown(const BuildingStateView& state, std::int32_t cellId);
    void ShowBuildersBusy();

    engine::Ref<engine::SceneObject> busyPanel_;
};
