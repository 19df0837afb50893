#include "framework/camera/CameraComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/camera/MainCameraScript.hpp"

void CameraComponentTypes::Register() {
    engine::ComponentRegistry::Register<MainCameraScript>("MainCameraScript");
}
