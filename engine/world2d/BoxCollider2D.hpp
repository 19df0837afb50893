#pragma once
// A rectangle centred on the object (plus offset), of size in local units.
#include "engine/world2d/Collider2D.hpp"

namespace engine {

class SpriteRenderer;

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    // A negative or non-finite size is refused with a log line; the old size stays.
    bool SetSize(Vec2 size);
    // Sized and centred to the sprite renderer's local bounds; false when it has no sprite.
    bool FitTo(const SpriteRenderer& renderer);

    static void DescribeFields(FieldList<BoxCollider2D>& f);

protected:
    void LocalPolygon(std::vector<Vec2>& out) const override;
    bool LocalContains(Vec2 local) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
