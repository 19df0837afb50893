#pragma once
// A tile of the science list: the science with its level, what blocks it, or its researched mark. A tap
// opens its research window.
#include "base/science/SimpleScienceView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Science {

class ScienceItemScript : public AbstractInitItems<SimpleScienceView> {
public:
    engine::Ref<ComponentSpriteScript> backgroundComponent;
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<SingleActionButton> button;
    engine::Color unavailableColor{0.5F, 0.5F, 0.5F, 1};
    engine::Ref<engine::SceneObject> requieredGroupGO;
    engine::Ref<AbstractText> requieredText;
    engine::Ref<engine::SceneObject> researchedGroupGO;
    engine::Ref<AbstractText> scienceNameText;
    engine::Ref<AbstractText> scienceLevelText;

    void InitItems(SimpleScienceView view) override;
    int GetItemId() override { return view_.scienceId; }
    // Closes every popup and asks for the research window of this science.
    void OnClick();
    // The first tile's button is a step of the science tutorial.
    void AddTutorialMarker();

    std::string TypeName() const override { return "Science::ScienceItemScript"; }
    static void DescribeFields(engine::FieldList<ScienceItemScript>& f);

private:
    SimpleScienceView view_;
};

}  // namespace Science
