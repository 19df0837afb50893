#pragma once
// A stat tile of a heroes list row: the value and, when the stat has one, its icon.
#include "base/hero/HeroStatView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class HeroStatItemScript : public AbstractInitItems<HeroStatView> {
public:
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<engine::ui::Label> statValueText;

    void InitItems(HeroStatView view) override;

    std::string TypeName() const override { return "HeroStatItemScript"; }
    static void DescribeFields(engine::FieldList<HeroStatItemScript>& f);
};
