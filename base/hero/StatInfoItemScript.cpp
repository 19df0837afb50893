/*
 * Fills one stat row from a HeroStatView. Both InitItems overloads share ShowLabel and
 * SetBackground and write the amount text unchanged. The one-argument form also works out a change
 * through WholeNumber and FormatDelta and hides its label when the result is empty.
 */
#include "base/hero/StatInfoItemScript.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/Image.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// Skips one leading plus, which from_chars does not accept, then requires the whole text to be
// used up: "+12" gives 12, while "12.5%" stops at the point and gives none. A number beyond 64
// bits gives none too.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// amountRect is not listed because Awake looks it up from amountContent.
void StatInfoItemScript::DescribeFields(engine::FieldList<StatInfoItemScript>& f) {
    using S = StatInfoItemScript;
    f.Field("descriptionText", &S::descriptionText)
        .Field("amountContent", &S::amountContent)
        .Field("amountText", &S::amountText)
        .Field("amountDelta", &S::amountDelta)
        .Field("spriteComponent", &S::spriteComponent)
        .Field("brightColor", &S::brightColor)
        .Field("darkColor", &S::darkColor)
        .Field("deltaAmountColor", &S::deltaAmountColor);
}

void StatInfoItemScript::Awake() {
    if (auto* content = amountContent.Get()) {
        amountRect = content->GetComponent<engine::ui::RectTransform>();
    }
}

std::string StatInfoItemScript::FormatDelta(const std::string& deltaValue, const std::string& color) {
    const auto delta = WholeNumber(deltaValue);
    // a change of nothing reads as no change, never "(-0)"
    if (!delta || *delta == 0) {
        return {};
    }
    // The sign is cut off and written again from the parsed value, so "5" and "+5" both read
    // "(+5)".
    std::string digits = deltaValue;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.erase(0, 1);
    }
    return " <color=" + color + ">(" + (*delta > 0 ? "+" : "-") + digits + ")</color>";
}

void StatInfoItemScript::ShowLabel(const HeroStatView& view) {
    Ui::LoadSprite(spriteComponent.Get(), view.url);
    Ui::SetText(descriptionText.Get(), view.desc);
}

void StatInfoItemScript::SetBackground() {
    if (auto* image = GetComponent<engine::ui::Image>()) {
        // Sibling indexes start at 0, so the first row is dark and the second bright; the row must
        // already be in its parent for this to come out right.
        image->SetColor(gameObject()->GetSiblingIndex() % 2 == 1 ? brightColor : darkColor);
    }
}

void StatInfoItemScript::InitItems(HeroStatView view) {
    ShowLabel(view);
    // a value that is no whole number ("12.5%") is still the server's text: shown as it is
    Ui::SetText(amountText.Get(), view.statValue);
    // The amount must be a whole number as well: "12.5%" with a change of 3 shows no change.
    const std::string delta =
        WholeNumber(view.statValue) ? FormatDelta(view.deltaValue, deltaAmountColor) : "";
    Ui::SetText(amountDelta.Get(), delta);
    Ui::SetActive(amountDelta.Get(), !delta.empty());
    SetBackground();
}

void StatInfoItemScript::InitItems(const HeroStatView& view, const std::string& color) {
    if (!color.empty()) {
        // The colour stays on the row, so later one-argument calls use it too.
        deltaAmountColor = color;
    }
    ShowLabel(view);
    Ui::SetText(amountText.Get(), view.statValue);
    SetBackground();
}
