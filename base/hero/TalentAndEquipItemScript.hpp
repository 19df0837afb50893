#pragma once
// A talent or equipment item: frame, kind icon, picture, level "current/max" and its stars; a tap asks its
// detail.
#include "base/hero/HeroFeaturesView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class TalentAndEquipItemScript : public AbstractInitItems<HeroFeaturesView> {
public:
    static constexpr int STARS = 5;

    engine::Ref<ComponentSpriteScript> typeIconComponent;
    engine::Ref<ComponentSpriteScript> mainIconComponent;
    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<SingleActionButton> buttonComponent;
    engine::Ref<engine::ui::Label> valueText;
    // May be absent.
    engine::Ref<engine::ui::Label> nameText;
    // Five star objects.
    engine::Ref<engine::SceneObject> starsTransform;
    HeroFeaturesView currentView;

    void InitItems(HeroFeaturesView view) override;
    // The template's marker, made ready on the second equipment row once its background is shown.
    void MarkSecondEquipment();

    std::string TypeName() const override { return "Hero::TalentAndEquipItemScript"; }
    static void DescribeFields(engine::FieldList<TalentAndEquipItemScript>& f);
};

}  // namespace Hero
