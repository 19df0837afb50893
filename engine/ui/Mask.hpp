#pragma once
// Clips everything below to its rectangle (on screen, the rectangle's bounding box). Its own graphic is
// drawn only with showMaskGraphic. Pointers outside the rectangle do not reach what it clips.
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class Mask : public UIBehaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<Mask>& f);

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
