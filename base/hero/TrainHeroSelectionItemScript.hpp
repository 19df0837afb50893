/*
 * Declares the row component and what it keeps between calls: references to its widgets, two
 * background sprites, and the view and callback of the last InitItems. DescribeFields lists the
 * widgets and sprites, while the other two are filled at run time.
 */
#pragma once
// One hero of the academy's hero choice: level, name, skill level and crit figures, and the training time or
// the hero level the training needs.
#include "base/hero/TrainHeroSelectionItemView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class TrainHeroSelectionItemScript : public engine::Component {
public:
    engine::Ref<SingleActionButton> button;
    engine::Ref<engine::ui::Label> levelText;
    engine::Ref<engine::ui::Label> nameText;
    engine::Ref<engine::ui::Label> critChanceText;
    engine::Ref<engine::ui::Label> critPowerText;
    engine::Ref<engine::ui::Label> skillLevelText;
    engine::Ref<engine::ui::Label> nextCritChanceText;
    engine::Ref<engine::ui::Label> nextCritPowerText;
    engine::Ref<engine::ui::Label> timerText;
    engine::Ref<engine::ui::Label> levelRequierementText;
    // Shows the hero's picture from the view's url; an empty url leaves it as it is.
    engine::Ref<ComponentSpriteScript> mainComponent;
    engine::Ref<engine::ui::Image> bgImg;
    std::shared_ptr<engine::Sprite> activeBg;
    std::shared_ptr<engine::Sprite> defaultBg;
    // May be empty, and a tap then does nothing. It is handed the row itself, so the receiver can
    // read currentView.
    std::function<void(TrainHeroSelectionItemScript*)> onClickAction;
    // A copy of the view; the popup takes the hero id and the required level from it.
    TrainHeroSelectionItemView currentView;

    void InitItems(const TrainHeroSelectionItemView& view,
                   std::function<void(TrainHeroSelectionItemScript*)> onClick);
    void SetSelected(bool selected);

    std::string TypeName() const override { return "Hero::TrainHeroSelectionItemScript"; }
    static void DescribeFields(engine::FieldList<TrainHeroSelectionItemScript>& f);
};

}  // namespace Hero
