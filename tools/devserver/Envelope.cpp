/*
 * Converts envelopes to and from JSON text. Reading checks the shape one field at a time and stops
 * at the first problem, giving no envelope and, if the caller asked, a reason.
 */
#include "tools/devserver/Envelope.hpp"

#include <boost/json.hpp>

#include <limits>

namespace Dev {
namespace {

// Lets a caller record the reason and return the empty result in one statement; a null `reason` is
// allowed.
std::optional<Envelope> Fail(std::string* reason, std::string text) {
    if (reason) {
        *reason = std::move(text);
    }
    return std::nullopt;
}

// Gives a value only for a JSON integer that fits in int. A missing key (null pointer), a text,
// 1.0 or, with a 32-bit int, 2147483648 all give none instead of being rounded or cut.
std::optional<int> ToInt(const boost::json::value* value) {
    if (!value) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        const auto v = value->get_int64();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    } else if (value->is_uint64() &&
               value->get_uint64() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
        return static_cast<int>(value->get_uint64());
    }
    return std::nullopt;
}

}  // namespace

std::string Envelope::ToJson() const {
    boost::json::object object;
    object["commandFamily"] = commandFamily;
    object["command"] = command;
    // Stored as a JSON string, so JSON held in `data` goes out escaped, not as a nested object.
    object["data"] = data;
    return boost::json::serialize(object);
}

std::optional<Envelope> Envelope::FromJson(std::string_view json, std::string* reason) {
    boost::system::error_code ec;
    // The error_code overload reports bad input through `ec` instead of throwing.
    const auto value = boost::json::parse(json, ec);
    if (ec) {
        return Fail(reason, "not JSON: " + ec.message());
    }
    const auto* object = value.if_object();
    if (!object) {
        return Fail(reason, "envelope is not a JSON object");
    }
    Envelope envelope;
    const auto family = ToInt(object->if_contains("commandFamily"));
    if (!family) {
        return Fail(reason, "envelope has no integer \"commandFamily\"");
    }
    const auto command = ToInt(object->if_contains("command"));
    if (!command) {
        return Fail(reason, "envelope has no integer \"command\"");
    }
    envelope.commandFamily = *family;
    envelope.command = *command;
    if (const auto* data = object->if_contains("data"); data && !data->is_null()) {
        if (!data->is_string()) {
            return Fail(reason, "envelope \"data\" is not a text");
        }
        envelope.data = std::string(data->get_string());
    }
    return envelope;
}

}  // namespace Dev
