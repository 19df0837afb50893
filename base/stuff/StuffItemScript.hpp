#pragma once
// A list row showing one stuff: its icon and "x" and its shortened amount.
#include "core/records/StuffView.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class StuffItemScript : public AbstractInitItems<StuffView> {
public:
    engine::Ref<AbstractText> amountText;
    engine::Ref<ComponentSpriteScript> iconComponent;

    void InitItems(StuffView view) override;

    std::string TypeName() const override { return "StuffItemScript"; }
    static void DescribeFields(engine::FieldList<StuffItemScript>& f);
};
