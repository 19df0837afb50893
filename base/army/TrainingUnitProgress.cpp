/*
 * Adds a count of units done to the base progress display; the base runs first, and when it
 * returns false the count is left as it was.
 */
#include "base/army/TrainingUnitProgress.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"

namespace Army {

void TrainingUnitProgress::DescribeFields(engine::FieldList<TrainingUnitProgress>& f) {
    f.Inherit<TrainingProgress>()
        .Field("progressQuantity", &TrainingUnitProgress::progressQuantity)
        .Field("progressQuantityTemplate", &TrainingUnitProgress::progressQuantityTemplate);
}

bool TrainingUnitProgress::SetProgress(const std::optional<TrainingProgressView>& progress) {
    // The code below reads progress unchecked, so it relies on the base returning false for an
    // empty one.
    if (!TrainingProgress::SetProgress(progress)) {
        return false;
    }
    // With the default template, 1 done of 3 reads "1/3"; a maxAmount of 0 hides the label.
    const bool counted = progress->maxAmount > 0;
    Ui::SetActive(progressQuantity.Get(), counted);
    if (counted) {
        Ui::SetText(
            progressQuantity.Get(),
            CompositeFormat::Format(progressQuantityTemplate, progress->currentAmount, progress->maxAmount));
    }
    return true;
}

}  // namespace Army
