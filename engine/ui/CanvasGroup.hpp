#pragma once
// Fades and disables a whole subtree: alpha multiplies everything drawn below, interactable turns its
// selectables off, blocksRaycasts false lets pointers pass through it.
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // Groups above this one stop mattering below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    void CollectParts(UiParts& parts) override;

    // Whether the groups above object allow interaction (and raycasts).
    static bool AllowsInteraction(const SceneObject* object);
    static bool AllowsRaycasts(const SceneObject* object);

    static void DescribeFields(FieldList<CanvasGroup>& f);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
