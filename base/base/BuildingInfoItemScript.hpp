#pragma once
// One characteristic row of the building info popup: what it is, its present value and, in the delta
// colour, the change at the next level; rows alternate a bright and a dark background.
#include "base/base/BuildingInfoView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Template;
template <class T>
class FieldList;
}  // namespace engine

class BuildingInfoItemScript : public engine::Component {
public:
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::ui::Label> amountText;
    engine::Color brightColor = engine::Color::White();
    engine::Color darkColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::string deltaAmountColor = "#41b707";

    // A non-empty deltaAmountColor replaces the row's own.
    virtual void InitItems(const BuildingInfoView& view, bool bright, const std::string& deltaAmountColor);

    // Empties the container and adds one row per view, bright for the 1st, 3rd, 5th ... row.
    static void FillRows(engine::SceneObject* container, const std::shared_ptr<engine::Template>& rowTemplate,
                         const std::vector<BuildingInfoView>& views);

    std::string TypeName() const override { return "BuildingInfoItemScript"; }
    static void DescribeFields(engine::FieldList<BuildingInfoItemScript>& f);

protected:
    void TakeColor(const std::string& color);
    void SetBackground(bool bright);
    // "<color=" colour ">" text "</color>".
    std::string Colored(const std::string& text) const;
};
