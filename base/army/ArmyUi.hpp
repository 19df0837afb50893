#pragma once
// Small null-safe helpers shared by the army windows: their template fields may be left unset.
#include "framework/widgets/WidgetHelpers.hpp"

#include <algorithm>
#include <cstdint>

namespace Army::Ui {

using Widgets::SetActive;
using Widgets::SetText;
using Widgets::Bind;
using Widgets::SetInteractable;

// The done part of a countdown, 1 - left / total; a total of 0 or less counts as done (never NaN).
inline float DoneFraction(std::int64_t timeLeft, std::int64_t totalTime) {
    if (totalTime <= 0) {
        return 1.0F;
    }
    const double done = 1.0 - static_cast<double>(timeLeft) / static_cast<double>(totalTime);
    return static_cast<float>(std::clamp(done, 0.0, 1.0));
}

}  // namespace Army::Ui
