/*
 * Declares a reusable switch that knows nothing of the setting it controls. The owner passes an
 * action and a starting value to InitItems, and later changes reach it through that action.
 */
#pragma once
// One on/off switch of the settings window: a slider at 0 or 1 with its handle and icon sprites.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Settings {

class SettingsGroupScript : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    std::shared_ptr<engine::Sprite> enabledHandle;
    std::shared_ptr<engine::Sprite> disabledHandle;
    engine::Ref<engine::ui::Image> handleImage;
    engine::Ref<engine::ui::Image> mainIconImage;
    std::shared_ptr<engine::Sprite> mainEnabledSprite;
    // Optional.
    std::shared_ptr<engine::Sprite> mainDisabledSprite;
    engine::Ref<SingleActionButton> handleBtn;
    // Receives 0 or 1 on each toggle; it may be empty, in which case only the visuals change.
    std::function<void(float)> onValueChanged;
    // Holds the action back until InitItems has shown the starting value.
    bool inited = false;

    void InitItems(std::function<void(float)> action, float initValue);
    void Toggle();
    // Toggle writes the normalised value but reads this one, so the slider's range must be 0 to 1
    // for the two to agree.
    float value() const { return slider ? slider->value() : 0.0F; }

    std::string TypeName() const override { return "Settings::SettingsGroupScript"; }
    static void DescribeFields(engine::FieldList<SettingsGroupScript>& f);

private:
    void Apply(float v);
};

}  // namespace Settings
