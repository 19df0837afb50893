/*
 * Fills the rows of characteristics in the building popups. FillRows creates the rows from a
 * template and calls the virtual InitItems on each, so the template's script decides the layout:
 * this class joins value and change in one label, and the upgrade row overrides that. TakeColor,
 * SetBackground and Colored are the steps both versions share.
 */
#include "base/base/BuildingInfoItemScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "framework/layout/TransformUtils.hpp"

void BuildingInfoItemScript::DescribeFields(engine::FieldList<BuildingInfoItemScript>& f) {
    f.Field("descriptionText", &BuildingInfoItemScript::descriptionText)
        .Field("amountText", &BuildingInfoItemScript::amountText)
        .Field("brightColor", &BuildingInfoItemScript::brightColor)
        .Field("darkColor", &BuildingInfoItemScript::darkColor)
        .Field("deltaAmountColor", &BuildingInfoItemScript::deltaAmountColor);
}

void BuildingInfoItemScript::InitItems(const BuildingInfoView& view, bool bright, const std::string& color) {
    // Has to come before Colored is used, or the change would still be drawn in the previous
    // colour.
    TakeColor(color);
    if (auto* description = descriptionText.Get()) {
        description->SetText(view.description);
    }
    if (auto* amount = amountText.Get()) {
        // A current amount of "120" and a change of "+15" read as 120 +15, with only the +15 in
        // the delta colour.
        amount->SetText(view.currentAmount + " " + Colored(view.deltaAmount));
    }
    SetBackground(bright);
}

void BuildingInfoItemScript::TakeColor(const std::string& color) {
    if (!color.empty()) {
        deltaAmountColor = color;
    }
}

void BuildingInfoItemScript::SetBackground(bool bright) {
    if (auto* background = GetComponent<engine::ui::Image>()) {
        background->SetColor(bright ? brightColor : darkColor);
    }
}

std::string BuildingInfoItemScript::Colored(const std::string& text) const {
    return "<color=" + deltaAmountColor + ">" + text + "</color>";
}

void BuildingInfoItemScript::FillRows(engine::SceneObject* container,
                                      const std::shared_ptr<engine::Template>& rowTemplate,
                                      const std::vector<BuildingInfoView>& views) {
    if (container == nullptr || !rowTemplate) {
        engine::Log::Error("Building info rows need a container and a row template");
        return;
    }
    // Old rows go first, so filling the same container again does not add to the earlier list.
    TransformUtils::ClearContainer(container);
    bool bright = true;
    for (const auto& view : views) {
        auto* row = engine::TemplateLoader::Instantiate(*rowTemplate, container);
        if (row == nullptr) {
            continue;  // the loader has logged why
        }
        row->SetAsLastSibling();
        auto* script = row->GetComponent<BuildingInfoItemScript>();
        if (script == nullptr) {
            engine::Log::Error("Row template " + rowTemplate->name() + " has no BuildingInfoItemScript");
            engine::Object::Destroy(row);
            continue;
        }
        // The empty colour makes TakeColor keep the one set in the row template.
        script->InitItems(view, bright, "");
        // Flipped only after a row was really added, so a skipped view does not put two rows of
        // the same shade next to each other.
        bright = !bright;
    }
}
