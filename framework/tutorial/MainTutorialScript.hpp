#pragma once
// The main tutorial: the feature tutorials' start check, and at the step with index 20 an overview panel
// that lists the main tutorial's stages.
#include "engine/runtime/Object.hpp"
#include "framework/tutorial/Tutorial.hpp"

#include <functional>
#include <memory>
#include <vector>

class SingleActionButton;
namespace engine {
class SceneObject;
namespace ui {
class Label;
}
}  // namespace engine

namespace Tutorial {

class MainTutorialScript : public Tutorial {
public:
    static constexpr std::int32_t OVERVIEW_STEP = 20;

    engine::Ref<engine::SceneObject> step20ImageGO;
    std::vector<engine::Ref<engine::ui::Label>> stepHeaderText;
    std::vector<engine::Ref<engine::ui::Label>> stepDescText;
    engine::Ref<SingleActionButton> closeBtn;
    std::function<void()> twentyStepAction;

    void InitItems(const std::shared_ptr<SingleTutorialView>& view) override;
    engine::Task ExecuteStep(std::int32_t stepId, std::function<void()> additionalAction) override;
    void Init20Step();

    std::string TypeName() const override { return "Tutorial::MainTutorialScript"; }
    static void DescribeFields(engine::FieldList<MainTutorialScript>& f);
};

}  // namespace Tutorial
