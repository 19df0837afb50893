/*
 * Fills one row for a required building from a view record: localized name with level, picture,
 * and a button that reports the building's cell. Each widget reference may be unset, and that part
 * is then skipped.
 */
#include "framework/widgets/RequieredBuildingItemScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/text/LocalizationHelper.hpp"

void RequieredBuildingItemScript::DescribeFields(engine::FieldList<RequieredBuildingItemScript>& f) {
    f.Field("spriteComponent", &RequieredBuildingItemScript::spriteComponent)
        .Field("textComponent", &RequieredBuildingItemScript::textComponent)
        .Field("goOverBtn", &RequieredBuildingItemScript::goOverBtn);
}

void RequieredBuildingItemScript::InitItems(const RequieredBuildingView& view, bool newLine,
                                            std::function<void(std::int32_t cell)> goOver) {
    if (auto* text = textComponent.Get()) {
        text->SetText(LocalizationHelper::GetLocalizedBuildingName(view.name, view.level, newLine));
    }
    if (auto* picture = spriteComponent.Get(); picture != nullptr && !view.url.empty()) {
        picture->SetUrl(view.url);
    }
    if (auto* button = goOverBtn.Get(); button != nullptr && goOver) {
        // The cell is copied into the handler, so the view may go away before a press. With no
        // sound argument, SetOnClick also turns withSound on.
        button->SetOnClick([cell = view.cell, goOver = std::move(goOver)] { goOver(cell); });
    }
}
