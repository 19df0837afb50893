#pragma once
// A tester's panel: shows the map camera's size each frame and sets its limits from two text fields.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "framework/camera/MainCameraScript.hpp"

#include <optional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class ProvinceInfoText : public engine::Component {
public:
    engine::Ref<engine::ui::Label> text;
    engine::Ref<MainCameraScript> cameraScript;
    engine::Ref<engine::ui::InputField> maxSizeInputField;
    engine::Ref<engine::ui::InputField> minSizeInputField;

    void Start() override;
    void Update() override;

    void OnMaxSizeEdited(const std::string& value);
    // A minimum above the camera's maximum is refused: the size clamp needs min <= max.
    void OnMinSizeEdited(const std::string& value);
    // A finite float of the whole text, or none.
    static std::optional<float> ParseSize(const std::string& value);

    std::string TypeName() const override { return "ProvinceInfoText"; }
    static void DescribeFields(engine::FieldList<ProvinceInfoText>& f);
};
