#pragma once
// A row of the army window: one unit kind that can be trained, with its training progress or the science
// it waits for. A click opens the hire popup.
#include "base/army/TrainingUnitProgress.hpp"
#include "base/army/TrainingUnitView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class TrainingUnit : public AbstractInitItems<TrainingUnitView> {
public:
    engine::Ref<ComponentSpriteScript> image;
    engine::Ref<SingleActionButton> btn;
    engine::Ref<TrainingUnitProgress> trainingProgress;
    engine::Ref<engine::SceneObject> requirementParent;
    engine::Ref<AbstractText> requirementText;
    std::string requirementTemplate = "Требуется наука\n{0}";
    std::int32_t unitId = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    bool init = false;

    void Awake() override;
    void InitItems(TrainingUnitView view) override;
    int GetItemId() override { return unitId; }
    // Closes the army window and asks for the hire popup.
    void OnClick();
    // The first row's button is a step of the main tutorial.
    void AddTutorialMarker();

    std::string TypeName() const override { return "Army::TrainingUnit"; }
    static void DescribeFields(engine::FieldList<TrainingUnit>& f);

private:
    bool blocked_ = false;
};

}  // namespace Army
