/*
 * Declares a component whose labels, icons and button are references described by DescribeFields
 * and filled by InitItems. The ranking window calls InitItems first and then makes the panel
 * active.
 */
#pragma once
// The ranking window's panel of the player's result in the season that just ended.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/popups/records/EndSeasonResultView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
// Declared only, since this header just takes it by reference; the .cpp includes the definition.
template <class T>
class FieldList;
}

namespace Rank {

class EndSeasonGroupScript : public engine::Component {
public:
    engine::Ref<AbstractText> placeText;
    engine::Ref<AbstractText> rankNameText;
    engine::Ref<AbstractText> stuffAmountText;
    engine::Ref<ComponentSpriteScript> rankIconComponent;
    // Active only when the result has a reward.
    engine::Ref<ComponentSpriteScript> stuffComponent;
    engine::Ref<SingleActionButton> okBtn;

    void InitItems(const EndSeasonResultView& result);

    std::string TypeName() const override { return "Rank::EndSeasonGroupScript"; }
    static void DescribeFields(engine::FieldList<EndSeasonGroupScript>& f);
};

}  // namespace Rank
