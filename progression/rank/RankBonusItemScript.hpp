#pragma once
// One rank of the bonus panel: its icon and name, and a list of its bonuses that opens and closes on a tap.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/popups/records/RankBonusView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Rank {

class RankBonusItemScript : public AbstractInitItems<RankBonusView> {
public:
    static constexpr float MIN_SIZE = 76;
    static constexpr float LINE_HEIGHT = 32;

    engine::Ref<engine::ui::RectTransform> mainRT;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<AbstractText> nameText;
    engine::Ref<SingleActionButton> btn;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> arrowTransform;
    // Two labels: the bonus name, then its value.
    std::shared_ptr<engine::Template> infoPrefab;
    engine::Ref<engine::ui::VerticalLayoutGroup> verticalGroup;
    bool opened = false;

    void InitItems(RankBonusView view) override;
    void Toggle();
    // The opened height for `lines` bonus lines in a list of that padding and spacing.
    static float OpenedHeight(int lines, float paddingTop, float paddingBottom, float spacing) {
        return static_cast<float>(lines) * LINE_HEIGHT + MIN_SIZE + paddingTop + paddingBottom +
               spacing * static_cast<float>(lines - 1);
    }

    std::string TypeName() const override { return "Rank::RankBonusItemScript"; }
    static void DescribeFields(engine::FieldList<RankBonusItemScript>& f);
};

}  // namespace Rank
