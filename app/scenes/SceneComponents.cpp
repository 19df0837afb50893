/*
 * Pairs component types with the strings that templates name them by, in one pass that keeps no
 * state here. Each string is written out by hand and is not derived from the C++ type. Renaming a
 * class therefore leaves templates working as long as its string stays the same.
 */
#include "app/scenes/SceneComponents.hpp"

#include "app/scenes/SceneReadyScript.hpp"
#include "core/startup/Diagnostics.hpp"
#include "core/startup/LoadScreenFinish.hpp"
#include "core/startup/LoadScreenStart.hpp"
#include "core/startup/LoadScript.hpp"
#include "core/startup/LoginScript.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/transition/SceneAnimationContollerScript.hpp"
#include "framework/transition/SceneAnimationScript.hpp"

void RegisterSceneComponents() {
    using engine::ComponentRegistry;
    // Registered without its namespace: templates say Animator, not engine::Animator.
    ComponentRegistry::Register<engine::Animator>("Animator");
    ComponentRegistry::Register<LoginScript>("LoginScript");
    ComponentRegistry::Register<LoadScript>("LoadScript");
    ComponentRegistry::Register<DebugLogScript>("DebugLogScript");
    ComponentRegistry::Register<FpsTracker>("FpsTracker");
    ComponentRegistry::Register<TestUIAttackScript>("TestUIAttackScript");
    ComponentRegistry::Register<LoadScreenStart>("LoadScreenStart");
    ComponentRegistry::Register<LoadScreenFinish>("LoadScreenFinish");
    ComponentRegistry::Register<PopupManager>("PopupManager");
    ComponentRegistry::Register<PopupParent>("PopupParent");
    ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
    // The nested button type needs its own entry, as registering the outer class does not cover
    // it; its name keeps the outer class as a prefix.
    ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
    ComponentRegistry::Register<SceneAnimationContollerScript>("SceneAnimationContollerScript");
    ComponentRegistry::Register<SceneAnimationScript>("SceneAnimationScript");
    ComponentRegistry::Register<SceneReadyScript>("SceneReadyScript");
}
