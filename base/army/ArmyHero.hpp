#pragma once
// The hero block of the army window: the army's hero with a remove button, or a slot to choose one.
#include "base/army/ArmyHeroView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class ArmyHero : public engine::Component {
public:
    std::int32_t heroId = -1;
    engine::Ref<AbstractText> name;
    engine::Ref<ComponentSpriteScript> image;
    engine::Ref<SingleActionButton> removeHero;
    // The slot that opens the heroes list.
    engine::Ref<SingleActionButton> addHero;
    // Shown without a hero.
    engine::Ref<engine::SceneObject> withoutHero;
    std::string heroExist = "Герой";
    std::string heroNotExist = "Нет героя";
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;

    void Awake() override;
    void Init(const std::optional<ArmyHeroView>& view);
    // Closes the army window and asks for the heroes list for this army.
    void AddHero();
    void RemoveHero();

    std::string TypeName() const override { return "Army::ArmyHero"; }
    static void DescribeFields(engine::FieldList<ArmyHero>& f);
};

}  // namespace Army
