#pragma once
// Base of the controls the player presses: the interactable switch (also off under a canvas group that is
// not interactable), the visual state (normal, highlighted, pressed, selected, disabled) shown on the
// target graphic by a colour tint or a sprite swap, and selection on press.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <memory>

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { NONE = 0, COLOR_TINT = 1, SPRITE_SWAP = 2 };
    enum class SelectionState { NORMAL = 0, HIGHLIGHTED = 1, PRESSED = 2, SELECTED = 3, DISABLED = 4 };

    bool interactable() const { return interactable_; }
    virtual void SetInteractable(bool value);
    // The switch, the canvas groups above and the component being active.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(SpriteState state) { spriteState_ = std::move(state); }
    // The graphic the transition acts on (the graphic on this object unless set).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image.
    Image* image() const;

    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CollectParts(UiParts&) override {}

    static void DescribeFields(FieldList<Selectable>& f);

protected:
    void UpdateState();
    void ApplyState(SelectionState state);

    bool interactable_ = true;
    Transition transition_ = Transition::COLOR_TINT;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;

private:
    void SetNormalColor(Color c) { colors_.normalColor = c; }
    void SetHighlightedColor(Color c) { colors_.highlightedColor = c; }
    void SetPressedColor(Color c) { colors_.pressedColor = c; }
    void SetSelectedColor(Color c) { colors_.selectedColor = c; }
    void SetDisabledColor(Color c) { colors_.disabledColor = c; }
    void SetColorMultiplier(float k) { colors_.colorMultiplier = k; }
    void SetHighlightedSprite(std::shared_ptr<Sprite> s) { spriteState_.highlightedSprite = std::move(s); }
    void SetPressedSprite(std::shared_ptr<Sprite> s) { spriteState_.pressedSprite = std::move(s); }
    void SetSelectedSprite(std::shared_ptr<Sprite> s) { spriteState_.selectedSprite = std::move(s); }
    void SetDisabledSprite(std::shared_ptr<Sprite> s) { spriteState_.disabledSprite = std::move(s); }

    SelectionState state_ = SelectionState::NORMAL;
    bool applied_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine::ui
