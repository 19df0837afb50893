/*
 * Ties the HUD component classes to the names under which the template loader can create them, so
 * it has to run before a template that uses one is loaded.
 */
#include "framework/hud/HudComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/hud/EventGroupCanvasScript.hpp"
#include "framework/hud/EventsGroupButtonAnimScript.hpp"
#include "framework/hud/SingleButtonScript.hpp"
#include "framework/hud/SingleEventItemScript.hpp"

void HudComponentTypes::Register() {
    // This class is in the global namespace and has a bare name; the ones below carry their UI::
    // prefix.
    engine::ComponentRegistry::Register<AvatarGroupCanvasScript>("AvatarGroupCanvasScript");
    engine::ComponentRegistry::Register<UI::EventGroupCanvasScript>("UI::EventGroupCanvasScript");
    engine::ComponentRegistry::Register<UI::EventsGroupButtonAnimScript>("UI::EventsGroupButtonAnimScript");
    engine::ComponentRegistry::Register<UI::SingleButtonScript>("UI::SingleButtonScript");
    engine::ComponentRegistry::Register<UI::SingleEventItemScript>("UI::SingleEventItemScript");
}
