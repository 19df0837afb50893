#pragma once
// Base of the layout groups: places and sizes the active children (those not ignoring layout) inside the
// padding, aligned by childAlignment, and reports the size the arrangement needs.
#include "engine/runtime/Math.hpp"
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};
BOOST_DESCRIBE_STRUCT(RectOffset, (), (left, right, top, bottom))

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding) { padding_ = padding; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<LayoutGroup>& f);

protected:
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the start edge that places content of this size by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 start, 0.5 middle, 1 end; axis 1 counts from the top.
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UPPER_LEFT;

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
