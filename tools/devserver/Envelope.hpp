#pragma once
// The message envelope as the development server sees it: family, command id and the payload text.
#include <optional>
#include <string>
#include <string_view>

namespace Dev {

struct Envelope {
    int commandFamily = 0;
    int command = 0;
    std::string data;

    // {"commandFamily":..,"command":..,"data":".."} in this key order.
    std::string ToJson() const;
    // Fails on anything but an object with integer "commandFamily" and "command" and a text "data"
    // (missing or null reads as empty); `reason` then says why.
    static std::optional<Envelope> FromJson(std::string_view json, std::string* reason = nullptr);

    bool operator==(const Envelope&) const = default;
};

}  // namespace Dev
