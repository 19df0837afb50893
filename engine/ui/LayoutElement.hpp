/*
 * Stores layout values and hands them back unchanged through the ILayoutElement getters. Nothing
 * is computed or checked, and the setters only store, so a new value takes effect when a layout
 * next reads the getters.
 */
#pragma once
// Overrides the sizes an object reports to layout groups and fitters (negative: no override), or takes
// the object out of its parent's layout.
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    // Only sets the flag; it starts no new layout by itself.
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int p) { layoutPriority_ = p; }

    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<LayoutElement>& f);

private:
    bool ignoreLayout_ = false;
    // Starts at -1, as the other sizes do, because 0 is a real override: a minimum width of 0 is
    // reported as a size.
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
    // Unlike the sizes, this has no "no override" value here; the number is reported as it stands.
    int layoutPriority_ = 1;
};

}  // namespace engine::ui
