#pragma once
// A stat line of a talent or equipment item: icon, name, amount and, in the delta colour, the change the
// next level brings; lines alternate a bright and a dark background.
#include "base/hero/HeroStatView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class StatInfoItemScript : public AbstractInitItems<HeroStatView> {
public:
    engine::Ref<engine::ui::Label> descriptionText;
    engine::Ref<engine::ui::HorizontalLayoutGroup> amountContent;
    engine::Ref<engine::ui::Label> amountText;
    engine::Ref<engine::ui::Label> amountDelta;
    engine::Ref<ComponentSpriteScript> spriteComponent;
    engine::Color brightColor = engine::Color::White();
    engine::Color darkColor{0.5f, 0.5f, 0.5f, 1.0f};
    std::string deltaAmountColor = "#41b707";

    void Awake() override;
    // The amount with its change.
    void InitItems(HeroStatView view) override;
    // The amount as it comes; a non-empty colour replaces deltaAmountColor.
    void InitItems(const HeroStatView& view, const std::string& color);

    // " <color=C>(+5)</color>" for a whole change; empty for none, zero or one that is not a number.
    static std::string FormatDelta(const std::string& deltaValue, const std::string& color);

    std::string TypeName() const override { return "StatInfoItemScript"; }
    static void DescribeFields(engine::FieldList<StatInfoItemScript>& f);

private:
    void ShowLabel(const HeroStatView& view);
    void SetBackground();

    engine::Ref<engine::ui::RectTransform> amountRect;
};
