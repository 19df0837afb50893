/*
 * Turns price text into a whole number of units plus a scale, and back into text or a double.
 * Parsing gathers the digits into one integer and counts those after the point, so "4.90" is held
 * as 490 at scale 2 and no binary rounding enters. Formatting puts the point back from the scale;
 * only the conversion to double can round.
 */
#include "engine/services/StoreDecimal.hpp"

#include <cmath>
#include <limits>

namespace engine::store {

namespace {
constexpr int kMaxScale = 9;
}

std::optional<StoreDecimal> StoreDecimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t units = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Tested before the multiplication, so units always has room for one more digit up to 9. A
        // tenth decimal is refused, even a zero.
        if (units > (std::numeric_limits<std::int64_t>::max() - 9) / 10 || (point && scale == kMaxScale)) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        digits = true;
        scale += point ? 1 : 0;
    }
    // Catches "", "-" and "."; "5." and ".5" pass.
    if (!digits) {
        return std::nullopt;
    }
    return StoreDecimal(negative ? -units : units, scale);
}

double StoreDecimal::ToDouble() const {
    return static_cast<double>(units_) / std::pow(10.0, scale_);
}

std::string StoreDecimal::ToString() const {
    const bool negative = units_ < 0;
    // Magnitude as unsigned so the smallest value does not overflow.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(units_) + 1u : static_cast<std::uint64_t>(units_);
    std::string digits = std::to_string(magnitude);
    if (scale_ > 0) {
        // Units 5 at scale 2: "5" is padded to "005", then the point goes in, giving "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale_)) {
            digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(scale_), ".");
    }
    return negative ? "-" + digits : digits;
}

}  // namespace engine::store
