/*
 * Fills a requirements panel from a stuff kit and an optional building. InitItems walks the kit,
 * hands the wood and ore entries to ShowStuff with their own label and icon, then shows or hides
 * the building group. Each scene reference is tested for null before use, so the parts that are
 * bound still get filled when others are not.
 */
#include "base/base/RequirementsGroupScript.hpp"

#include "framework/stuff/StuffHelper.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/LocalizationHelper.hpp"

namespace {

void ShowStuff(engine::ui::Label* label, ComponentSpriteScript* icon, const StuffView& stuff) {
    if (label != nullptr) {
        StuffHelper::SetStuffAmount(*label, stuff, stuff.max);
    }
    if (icon != nullptr) {
        icon->SetUrl(stuff.url);
    }
}

}  // namespace

void RequirementsGroupScript::DescribeFields(engine::FieldList<RequirementsGroupScript>& f) {
    f.Field("woodAmountText", &RequirementsGroupScript::woodAmountText)
        .Field("woodComponent", &RequirementsGroupScript::woodComponent)
        .Field("oreAmountText", &RequirementsGroupScript::oreAmountText)
        .Field("oreComponent", &RequirementsGroupScript::oreComponent)
        .Field("buildingGroup", &RequirementsGroupScript::buildingGroup)
        .Field("buildingComponent", &RequirementsGroupScript::buildingComponent)
        .Field("buildingNameText", &RequirementsGroupScript::buildingNameText);
}

void RequirementsGroupScript::InitItems(const StuffKitView& stuffKit,
                                        const RequieredBuildingView* buildingView) {
    // Only kinds present in the kit are touched: without an ORE entry the ore label and icon keep
    // what an earlier call gave them.
    for (const auto& stuff : stuffKit.stuffs) {
        if (stuff.stuffType != STUFF_TYPE::RESOURCES) {
            continue;
        }
        if (stuff.subType == "WOOD") {
            ShowStuff(woodAmountText.Get(), woodComponent.Get(), stuff);
        } else if (stuff.subType == "ORE") {
            ShowStuff(oreAmountText.Get(), oreComponent.Get(), stuff);
        }
    }
    auto* group = buildingGroup.Get();
    if (buildingView == nullptr || buildingView->url.empty()) {
        if (group != nullptr) {
            group->SetActive(false);
        }
        // The old picture and name stay set; they are out of sight with the group.
        return;
    }
    if (group != nullptr) {
        // An earlier call without a building may have switched the group off.
        group->SetActive(true);
    }
    if (auto* picture = buildingComponent.Get()) {
        picture->SetUrl(buildingView->url);
    }
    if (auto* name = buildingNameText.Get()) {
        name->SetText(CompositeFormat::Format(LocalizationHelper::GetLocalizedText(REQUIREMENT_KEY),
                                              buildingView->name, buildingView->level));
    }
}
