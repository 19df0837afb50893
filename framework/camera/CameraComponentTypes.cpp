/*
 * Binds the map's component classes to the type names that templates use, so Register has to run
 * before a template naming one of them is read.
 */
#include "framework/camera/CameraComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/camera/ProvinceInfoText.hpp"
#include "framework/camera/WorldClickable.hpp"

void CameraComponentTypes::Register() {
    engine::ComponentRegistry::Register<MainCameraScript>("MainCameraScript");
    engine::ComponentRegistry::Register<WorldClickable>("WorldClickable");
    engine::ComponentRegistry::Register<ProvinceInfoText>("ProvinceInfoText");
}
