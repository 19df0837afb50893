#pragma once
// A box that particles can enter: size and offset in the object's local space (a UI object's units are
// canvas units). A particle system lists it in its trigger module.
#include "engine/runtime/Component.hpp"
#include "engine/world2d/ParticleTriggerArea.hpp"

namespace engine {

template <class T>
class FieldList;

class TriggerBox2D : public Component, public ParticleTriggerArea {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};

    bool OverlapPoint(Vec2 world) const override;

    std::string TypeName() const override { return "World2D::TriggerBox2D"; }
    static void DescribeFields(FieldList<TriggerBox2D>& f);
};

}  // namespace engine
