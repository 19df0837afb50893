#pragma once
// Children in a row or a column with spacing: either kept at their own size along the axis or sized from
// their min/preferred/flexible sizes (childControl), optionally stretched to share the free space.
#include "engine/ui/LayoutGroup.hpp"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { childForceExpandWidth_ = v; }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { childForceExpandHeight_ = v; }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { childControlWidth_ = v; }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { childControlHeight_ = v; }
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { reverseArrangement_ = v; }

    static void DescribeFields(FieldList<HorizontalOrVerticalLayoutGroup>& f);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool reverseArrangement_ = false;

private:
    void GetChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine::ui
