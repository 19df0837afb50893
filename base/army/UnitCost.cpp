/*
 * Shows one price slot. Init stores the owned amount in max and shows or hides the slot;
 * SetCurrentValue then rewrites the label and its color for a needed amount. Init has to come
 * first, since SetCurrentValue compares with max and skips a hidden slot.
 */
#include "base/army/UnitCost.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/Utils.hpp"

namespace Army {

void UnitCost::DescribeFields(engine::FieldList<UnitCost>& f) {
    f.Field("image", &UnitCost::image)
        .Field("value", &UnitCost::value)
        .Field("activeColor", &UnitCost::activeColor)
        .Field("unactiveColor", &UnitCost::unactiveColor)
        .Field("valueTemplate", &UnitCost::valueTemplate);
}

void UnitCost::Init(const std::optional<StuffView>& stuff) {
    if (!stuff) {
        Ui::SetActive(gameObject(), false);
        return;
    }
    max = stuff->max;
    if (auto* picture = image.Get(); picture != nullptr && !stuff->url.empty()) {
        picture->SetUrl(stuff->url);
    }
    Ui::SetText(value.Get(), std::to_string(stuff->value));
    Ui::SetActive(gameObject(), true);
}

void UnitCost::SetCurrentValue(std::int64_t needed) {
    auto* label = value.Get();
    if (label == nullptr || !gameObject()->activeSelf()) {
        return;
    }
    label->SetText(CompositeFormat::Format(valueTemplate, Utils::ShortenStuffAmount(needed),
                                           Utils::ShortenStuffAmount(max)));
    // Owning exactly enough is not short: with max 100, a need of 100 keeps activeColor and 101
    // takes unactiveColor.
    label->SetColor(max < needed ? unactiveColor : activeColor);
}

}  // namespace Army
