#pragma once
// Sizes its own rectangle to what its content asks for (its layout group, label or image), per axis.
#include "engine/ui/LayoutInterfaces.hpp"
#include "engine/ui/UIBehaviour.hpp"

namespace engine {
template <class T>
class FieldList;
}

namespace engine::ui {

class ContentSizeFitter : public UIBehaviour, public ILayoutController {
public:
    enum class FitMode { UNCONSTRAINED = 0, MIN_SIZE = 1, PREFERRED_SIZE = 2 };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode) { horizontalFit_ = mode; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<ContentSizeFitter>& f);

private:
    void Fit(int axis, FitMode mode);

    FitMode horizontalFit_ = FitMode::UNCONSTRAINED;
    FitMode verticalFit_ = FitMode::UNCONSTRAINED;
};

}  // namespace engine::ui
