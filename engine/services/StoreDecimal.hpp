#pragma once
// A price as the store gives it: an exact decimal (0.99 stays 0.99), with its number for the server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

class StoreDecimal {
public:
    StoreDecimal() = default;
    StoreDecimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}

    // "4.99", "-0.5", "100"; none for anything else (signs other than a leading '-', exponents, commas).
    static std::optional<StoreDecimal> Parse(std::string_view text);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }
    double ToDouble() const;
    // With exactly `scale` decimals: 4.90 stays "4.90".
    std::string ToString() const;

    bool operator==(const StoreDecimal&) const = default;

private:
    std::int64_t units_ = 0;  // the value times 10^scale
    int scale_ = 0;
};

}  // namespace engine::store
