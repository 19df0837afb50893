/*
 * Ties component names to their classes in ComponentRegistry. Register has to run before a
 * template that uses one of these names is loaded.
 */
#include "communication/support/SupportComponentTypes.hpp"

#include "communication/support/PopupSupportScript.hpp"
#include "communication/support/SingleSupportRequestScript.hpp"
#include "communication/support/SupportDialogItemScript.hpp"
#include "engine/templates/ComponentRegistry.hpp"

void SupportComponentTypes::Register() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PopupSupportScript>("PopupSupportScript");
    ComponentRegistry::Register<SingleSupportRequestScript>("SingleSupportRequestScript");
    ComponentRegistry::Register<SupportDialogItemScript>("SupportDialogItemScript");
}
