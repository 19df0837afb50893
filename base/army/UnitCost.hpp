#pragma once
// A price slot of the hire popup: the amount the chosen units need over the amount owned.
#include "core/records/StuffView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class UnitCost : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> image;
    engine::Ref<AbstractText> value;
    engine::Color activeColor = engine::Color::White();
    engine::Color unactiveColor{1, 0.2F, 0.2F, 1};
    // The amount owned.
    std::int64_t max = 0;
    std::string valueTemplate = "{0}/{1}";

    // None hides the slot.
    void Init(const std::optional<StuffView>& stuff);
    // Needed over owned, in unactiveColor when short; only while the slot is shown.
    void SetCurrentValue(std::int64_t needed);

    std::string TypeName() const override { return "Army::UnitCost"; }
    static void DescribeFields(engine::FieldList<UnitCost>& f);
};

}  // namespace Army
