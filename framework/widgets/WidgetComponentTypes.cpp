/*
 * Ties each widget class to the name under which templates refer to it.
 */
#include "framework/widgets/WidgetComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/widgets/FromChildSizeControl.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "framework/widgets/SwipeListener.hpp"
#include "framework/widgets/SwitchUpperButtonsGroup.hpp"
#include "framework/widgets/TwoStateImage.hpp"

void WidgetComponentTypes::Register() {
    // The string is the key, separate from the class name: renaming a class needs no change in the
    // templates, but changing the string does.
    engine::ComponentRegistry::Register<SingleActionButton>("SingleActionButton");
    engine::ComponentRegistry::Register<SwipeListener>("SwipeListener");
    engine::ComponentRegistry::Register<SwitchUpperButtonsGroup>("SwitchUpperButtonsGroup");
    engine::ComponentRegistry::Register<TwoStateImage>("TwoStateImage");
    engine::ComponentRegistry::Register<FromChildSizeControl>("FromChildSizeControl");
}
