#pragma once
// One cloud drifting over the base, a child of the clouds area. Each pass runs from the left end of the
// area (400 beyond its edge) to the right end at a random speed within `speed`; the next pass starts at a
// random height within `bordersY` on the left, mirrored or not, and heads for the height where the last
// one ended. The first pass starts where the scene placed the cloud.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class SingleCloudScript : public engine::Component {
public:
    static constexpr float BORDER_OFFSET = 400.0f;
    static constexpr float ARRIVED_DISTANCE = 0.5f;

    // Range of speeds in units a second: minimum x, maximum y.
    engine::Vec2 speed{10.0f, 20.0f};
    // Left and right end of the path, from the area's width.
    engine::Vec2 bordersX;
    // Range of heights of a new pass.
    engine::Vec2 bordersY;
    engine::Vec2 target;
    float currentSpeed = 0.0f;
    bool inited = false;

    void Start() override;
    void Update() override;

    std::string TypeName() const override { return "SingleCloudScript"; }
    static void DescribeFields(engine::FieldList<SingleCloudScript>& f);

private:
    void PickTarget(bool firstPass);
    engine::Vec2 Position();
    void SetPosition(engine::Vec2 position);
};
