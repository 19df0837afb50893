#pragma once
// A characteristic row of the upgrade popup: the present value, an arrow and the next level's change.
#include "base/base/BuildingInfoItemScript.hpp"
#include "engine/runtime/SceneObject.hpp"

class BuildingUpgradeInfoItemScript : public BuildingInfoItemScript {
public:
    // Shown only when there is a next-level change.
    engine::Ref<engine::SceneObject> arrowGO;
    engine::Ref<engine::ui::Label> nextLevelText;

    void InitItems(const BuildingInfoView& view, bool bright, const std::string& deltaAmountColor) override;

    std::string TypeName() const override { return "BuildingUpgradeInfoItemScript"; }
    static void DescribeFields(engine::FieldList<BuildingUpgradeInfoItemScript>& f);
};
