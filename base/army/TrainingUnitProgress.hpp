#pragma once
// The training progress of a trainable unit row, with the count done of the order.
#include "base/army/TrainingProgress.hpp"

#include <string>

namespace Army {

class TrainingUnitProgress : public TrainingProgress {
public:
    engine::Ref<AbstractText> progressQuantity;
    std::string progressQuantityTemplate = "{0}/{1}";

    bool SetProgress(const std::optional<TrainingProgressView>& progress) override;

    std::string TypeName() const override { return "Army::TrainingUnitProgress"; }
    static void DescribeFields(engine::FieldList<TrainingUnitProgress>& f);
};

}  // namespace Army
