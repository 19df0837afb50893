#pragma once
// Clips everything below to its rectangle, with optional padding inward (left, bottom, right, top).
#include "engine/runtime/Math.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class RectMask2D : public UIBehaviour {
public:
    // x: left, y: bottom, width: right, height: top, in canvas units.
    Rect padding() const { return padding_; }
    void SetPadding(Rect padding) { padding_ = padding; }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<RectMask2D>& f);

private:
    Rect padding_{};
};

}  // namespace engine::ui
