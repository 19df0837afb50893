/*
 * Ties each layout component class to the string by which templates refer to it. The strings are
 * independent of the C++ class names: after a class is renamed its string must stay, or templates
 * that use it no longer find the component. A new layout component needs its own line here.
 */
#include "framework/layout/LayoutComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/layout/LocalScreenOptimization.hpp"
#include "framework/layout/SafeScreenArea.hpp"
#include "framework/layout/ScreenOptimization.hpp"
#include "framework/layout/UICanvasScaler.hpp"
#include "framework/layout/UIReverseCanvasScaler.hpp"
#include "framework/layout/UIReverseScaler.hpp"
#include "framework/layout/UIScaler.hpp"

void LayoutComponentTypes::Register() {
    engine::ComponentRegistry::Register<SafeScreenArea>("SafeScreenArea");
    engine::ComponentRegistry::Register<UICanvasScaler>("UICanvasScaler");
    engine::ComponentRegistry::Register<UIReverseCanvasScaler>("UIReverseCanvasScaler");
    engine::ComponentRegistry::Register<UIScaler>("UIScaler");
    engine::ComponentRegistry::Register<UIReverseScaler>("UIReverseScaler");
    engine::ComponentRegistry::Register<ScreenOptimization>("ScreenOptimization");
    engine::ComponentRegistry::Register<LocalScreenOptimization>("LocalScreenOptimization");
}
