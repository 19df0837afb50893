#pragma once
// The hire button of the hire popup: greyed with its description, picture and time while nothing is chosen.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Image.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class SingleArmyUnitHire : public engine::Component {
public:
    // Its own button unless set.
    engine::Ref<SingleActionButton> btn;
    engine::Ref<AbstractText> desc;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<AbstractText> timer;
    engine::Color disabledColor{0.5F, 0.5F, 0.5F, 1};

    void Awake() override;
    void SetActive(bool active);

    std::string TypeName() const override { return "SingleArmyUnitHire"; }
    static void DescribeFields(engine::FieldList<SingleArmyUnitHire>& f);

private:
    engine::Color descColor_ = engine::Color::White();
    engine::Color imageColor_ = engine::Color::White();
    engine::Color timerColor_ = engine::Color::White();
};
