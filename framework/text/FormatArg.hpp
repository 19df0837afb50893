#pragma once
// One value handed to CompositeFormat. Texts are held as views: build it for the call, don't keep it.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

class FormatArg {
public:
    enum class Kind { INT = 0, UINT = 1, FLOAT = 2, DOUBLE = 3, TEXT = 4, BOOL = 5 };

    template <FormatInteger T>
    FormatArg(T value) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::INT;
            int_ = value;
        } else {
            kind_ = Kind::UINT;
            uint_ = value;
        }
    }
    FormatArg(float value) : kind_(Kind::FLOAT), double_(value) {}               // NOLINT
    FormatArg(double value) : kind_(Kind::DOUBLE), double_(value) {}             // NOLINT
    FormatArg(std::string_view text) : kind_(Kind::TEXT), text_(text) {}         // NOLINT
    FormatArg(const char* text) : kind_(Kind::TEXT), text_(text ? text : "") {}  // NOLINT
    FormatArg(const std::string& text) : kind_(Kind::TEXT), text_(text) {}       // NOLINT
    template <std::same_as<bool> T>
    FormatArg(T value) : kind_(Kind::BOOL), bool_(value) {}  // NOLINT

    Kind kind() const { return kind_; }
    int64_t intValue() const { return int_; }
    uint64_t uintValue() const { return uint_; }
    // FLOAT values are kept exactly (a float widens to double without loss).
    double doubleValue() const { return double_; }
    std::string_view textValue() const { return text_; }
    bool boolValue() const { return bool_; }

private:
    Kind kind_;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0.0;
    std::string_view text_;
    bool bool_ = false;
};
