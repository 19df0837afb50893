#pragma once
// A star that turns once clockwise, growing over its first 60 degrees and shrinking over its last 60,
// then rests a random time and turns again; it starts over on every enable.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Task.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class StarShineAnimScript : public engine::Component {
public:
    float startDelay = 0;
    float speed = 200;
    float minCircleDelay = 1;
    float maxCircleDelay = 4;

    void OnEnable() override;
    // The scale at an angle, given the scale shown before it.
    static float ScaleAt(float angle, float lastScale);

    std::string TypeName() const override { return "UI::StarShineAnimScript"; }
    static void DescribeFields(engine::FieldList<StarShineAnimScript>& f);

private:
    engine::Task Turn();
    void Apply(float angle, float scale);
};

}  // namespace UI
