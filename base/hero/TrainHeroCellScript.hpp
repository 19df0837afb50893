#pragma once
// One training cell of the hero academy: free (a tap chooses a hero), training (countdown and progress; a
// tap offers to finish now) or done (a tap collects the hero).
#include "base/hero/TrainHeroCellView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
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

namespace Hero {

class TrainHeroCellScript : public AbstractInitItems<TrainHeroCellView> {
public:
    static constexpr const char* INSTANT_EVENT = "InstantTrainHero";

    engine::Ref<SingleActionButton> mainButton;
    engine::Ref<ComponentSpriteScript> spriteComponent;
    engine::Ref<AbstractText> timerText;
    engine::Ref<engine::SceneObject> instantImageGO;
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<engine::SceneObject> plusGO;
    TrainHeroCellView currentView;

    void InitItems(TrainHeroCellView view) override;
    int GetItemId() override { return currentView.cellId; }

    // The countdown's name: the cell object's name and the cell id.
    std::string TimerName() const;
    // (maxTime - timeLeft) / maxTime within 0 and 1; a training of no length is done.
    static float Progress(std::int64_t maxTime, std::int64_t timeLeft);
    void SetProgress(std::int64_t timeLeft);
    void ShowDone();

    std::string TypeName() const override { return "Hero::TrainHeroCellScript"; }
    static void DescribeFields(engine::FieldList<TrainHeroCellScript>& f);

private:
    void ShowTraining();
};

}  // namespace Hero
