#pragma once
// One bonus card of the daily and the weekly windows: collected, collectable now, or not yet.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/records/BonusStuffView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Bonus {

class DailyProgressiveBonusItemScript : public engine::Component {
public:
    // A card's icon fits in a square of this side.
    static constexpr float ICON_BOX = 150;

    enum class State { COLLECTED, COLLECTABLE, NOT_YET };

    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<SingleActionButton> button;
    engine::Ref<AbstractText> nameText;
    engine::Ref<AbstractText> amountText;
    engine::Ref<engine::SceneObject> bottomCanCollectGO;
    engine::Ref<AbstractText> bottomCanCollectText;
    engine::Ref<engine::SceneObject> completedGO;
    engine::Color unavailableColor{0.45F, 0.45F, 0.45F, 1};
    engine::Ref<engine::SceneObject> shineGO;
    bool isWeeklyBonus = false;

    void InitItems(const BonusStuffView& view, bool weekly);
    static State StateOf(const BonusStuffView& view);
    // The uniform scale that fits a sprite of that size into the icon box (never above 1).
    static float IconScale(float width, float height);
    State state() const { return state_; }

    std::string TypeName() const override { return "Bonus::DailyProgressiveBonusItemScript"; }
    static void DescribeFields(engine::FieldList<DailyProgressiveBonusItemScript>& f);

private:
    State state_ = State::NOT_YET;
    void FitIcon();
};

}  // namespace Bonus
