/*
 * Stores a body's mass and gravity scale, turning bad values away with a log line and keeping the
 * old ones.
 */
#include "engine/world2d/Rigidbody2D.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

#include <cmath>

namespace engine {

namespace {
bool Refused(const Rigidbody2D& body, const char* what, float value) {
    if (std::isfinite(value) && value >= 0) {
        return false;
    }
    Log::Error(fmt::format("Body {} refused on '{}': {}", what,
                           body.gameObject() ? body.gameObject()->name() : std::string("?"), value));
    return true;
}
}  // namespace

void Rigidbody2D::SetMass(float mass) {
    if (!Refused(*this, "mass", mass)) {
        mass_ = mass;
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    // A negative scale is allowed, so Refused, which also rejects negatives, is called only for
    // non-finite values; there it always returns true and serves to log.
    if (!std::isfinite(scale)) {
        Refused(*this, "gravity scale", scale);
        return;
    }
    gravityScale_ = scale;
}

void Rigidbody2D::DescribeFields(FieldList<Rigidbody2D>& f) {
    f.Field("mass", &Rigidbody2D::SetMass).Field("gravityScale", &Rigidbody2D::SetGravityScale);
}

}  // namespace engine
