/*
 * Answers layout's size questions for one object by asking the enabled layout elements among its
 * cached parts and merging their answers into one number per axis. The three size getters share
 * one template, which settles priorities, ties and missing opinions. Nothing is stored here, so
 * each call asks the elements again.
 */
#include "engine/ui/LayoutUtility.hpp"

#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

#include <algorithm>

namespace engine::ui {

namespace {

// ILayoutElement is no Component itself, hence the cross-cast; an element that is not a component
// counts as disabled.
bool ElementEnabled(ILayoutElement* e) {
    auto* c = dynamic_cast<Component*>(e);
    return c && c->enabled();
}

// Two elements of priority 0 asking for 80 and 120 give 120; one of priority 1 asking for 50 then
// gives 50. The fallback stands when no enabled element has an opinion.
template <class Get>
float Property(RectTransform& rect, float fallback, Get get) {
    float value = fallback;
    int priority = -1000000;
    for (ILayoutElement* e : rect.parts().layoutElements) {
        if (!ElementEnabled(e)) {
            continue;
        }
        const float v = get(*e);
        if (v < 0) {
            continue;
        }
        const int p = e->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, 0, [](ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? Property(rect, 0, [](ILayoutElement& e) { return e.preferredWidth(); })
                                : Property(rect, 0, [](ILayoutElement& e) { return e.preferredHeight(); });
    // A minimum of 60 with a preferred 40 gives 60.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, 0, [](ILayoutElement& e) { return e.flexibleHeight(); });
}

// One enabled element is enough; priorities play no part.
bool LayoutUtility::IgnoresLayout(RectTransform& rect) {
    for (ILayoutElement* e : rect.parts().layoutElements) {
        if (auto* le = dynamic_cast<LayoutElement*>(e); le && le->enabled() && le->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::ui
