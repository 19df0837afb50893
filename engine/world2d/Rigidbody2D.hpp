#pragma once
// Marks an object as a physics body, so its colliders report trigger overlaps. Bodies are not moved by
// the engine: the map's objects are placed by the game (mass 0, gravity scale 0).
#include "engine/runtime/Component.hpp"

namespace engine {

template <class T>
class FieldList;

class Rigidbody2D : public Component {
public:
    float mass() const { return mass_; }
    // Negative or non-finite values are refused with a log line.
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    static void DescribeFields(FieldList<Rigidbody2D>& f);

private:
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
};

}  // namespace engine
