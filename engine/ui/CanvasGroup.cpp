/*
 * Holds the settings of a group and answers whether an object may be used or hit under the groups
 * that apply to it. Both questions share one walk up the parents and differ only in the flag they
 * test.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::CollectParts(UiParts& parts) {
    parts.canvasGroup = this;
}

namespace {

// Walks the groups above object; stops at the first that says no, or at one that ignores its parents.
template <class Says>
bool AllGroupsAllow(const SceneObject* object, Says says) {
    // Starts at the object itself, so a group on it counts too. Reaching the top without a refusal
    // means yes.
    for (const SceneObject* o = object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) {
                continue;
            }
            if (!says(*g)) {
                return false;
            }
            // Tested after the group's own answer, so a group that ignores its parents can still
            // refuse. If it allows, a refusing group further up is not asked.
            if (g->ignoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

}  // namespace engine::ui
