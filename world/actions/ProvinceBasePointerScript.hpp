#pragma once
// The arrow button at the screen's edge that points to the player's castle while the castle is out of
// view; a tap brings the camera back to it.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/RectTransform.hpp"

#include <string>

class MainCameraScript;
class ProvinceSceneScript;

namespace engine {
template <class T>
class FieldList;
}

namespace ProvinceAnimation {

class ProvinceBasePointerScript : public engine::Component {
public:
    // The rectangle the button may move in.
    engine::Ref<engine::ui::RectTransform> mainContainer;
    engine::Ref<engine::ui::RectTransform> mainBtnRT;
    engine::Ref<engine::ui::RectTransform> arrowContainerRT;
    // (minimum, maximum).
    engine::Vec2 xLimits;
    engine::Vec2 yLimits;
    engine::Vec2 buttonResultPos;
    // Speed of the button.
    float delta = 10.0F;
    // Degrees.
    float angle = 0.0F;
    // The castle is out of view.
    bool update = false;
    // The castle, set by the province scene once it draws the player's castle.
    engine::Ref<engine::SceneObject> followRT;
    MainCameraScript* cameraScript = nullptr;
    engine::Vec2 clampledVector;

    void Awake() override;
    void LateUpdate() override;

    void SetFollowRT(engine::SceneObject* castle);
    bool IsFollowRTOutOfRange() const;
    void EnableMainBtn(bool enable);

    std::string TypeName() const override { return "ProvinceAnimation::ProvinceBasePointerScript"; }
    static void DescribeFields(engine::FieldList<ProvinceBasePointerScript>& f);

private:
    engine::Task WaitForCamera();
    void FollowUserCastle(ProvinceSceneScript& scene);
    engine::Vec3 CameraPosition() const;
};

}  // namespace ProvinceAnimation
