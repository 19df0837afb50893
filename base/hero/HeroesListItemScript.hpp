/*
 * Declares a list row that is made from a template, filled through InitItems and tapped later, so
 * it keeps the hero's id and the mode as members between the two.
 */
#pragma once
// One hero of the heroes list: level, name, picture and stat tiles; a tap does what the list's mode says.
#include "base/hero/HeroView.hpp"
#include "base/hero/HeroesListActionType.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class HeroesListItemScript : public engine::Component {
public:
    engine::Ref<engine::ui::Label> heroLevelText;
    engine::Ref<engine::ui::Label> heroNameText;
    engine::Ref<ComponentSpriteScript> heroComponent;
    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<engine::SceneObject> statsContainer;
    // Carries HeroStatItemScript.
    std::shared_ptr<engine::Template> statPrefab;
    engine::Ref<SingleActionButton> button;

    // Negative means no hero yet; Choose refuses such an id, so an unfilled row sends no request.
    std::int32_t currentHeroId = -1;
    HEROES_LIST_ACTION_TYPE currentType = HEROES_LIST_ACTION_TYPE::HERO_INFO;
    std::function<void()> close;

    // May be called again on the same row: the popup does so when a refresh brings the same heroes
    // in the same order.
    void InitItems(const HeroView& heroView, HEROES_LIST_ACTION_TYPE type, std::function<void()> closeAction);
    // The row's tap.
    void Choose();

    std::string TypeName() const override { return "Hero::HeroesListItemScript"; }
    static void DescribeFields(engine::FieldList<HeroesListItemScript>& f);

private:
    // Redraws the present tiles when their number matches, otherwise has them instantiated anew.
    void FillStats(const std::vector<HeroStatView>& stats);
};

}  // namespace Hero
