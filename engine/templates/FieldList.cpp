/*
 * Reads vectors, rectangles and colours from JSON for the field templates and builds the error
 * texts they share. Each reader passes component names and destinations to one common routine,
 * which takes arrays by position and objects by key. A value of the wrong kind throws FieldError,
 * and components read before the throw may already be written.
 */
#include "engine/templates/FieldList.hpp"

#include <fmt/format.h>
#include <boost/core/demangle.hpp>

namespace engine::fields {

namespace {

std::string_view KindName(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "a boolean";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            return "a number";
        case boost::json::kind::string:
            return "a text";
        case boost::json::kind::array:
            return "an array";
        case boost::json::kind::object:
            return "an object";
    }
    return "?";
}

// Narrowing to float rounds large integers: 16777217 becomes 16777216.
float Number(const boost::json::value& value) {
    if (value.is_int64()) {
        return float(value.get_int64());
    }
    if (value.is_uint64()) {
        return float(value.get_uint64());
    }
    if (value.is_double()) {
        return float(value.get_double());
    }
    ThrowExpected("a number", value);
}

// Reads named components ({"x": 1, "y": 2}) or positional ones ([1, 2]); absent ones keep their value.
void ReadFloats(const boost::json::value& value, std::initializer_list<std::pair<const char*, float*>> parts,
                std::size_t required) {
    if (value.is_array()) {
        const auto& array = value.get_array();
        // Only the array form enforces required. With a Vec3, [1, 2] sets x and y and keeps z,
        // while one or four numbers throw before anything is written.
        if (array.size() < required || array.size() > parts.size()) {
            throw FieldError(
                fmt::format("expected {} to {} numbers, got {}", required, parts.size(), array.size()));
        }
        std::size_t i = 0;
        for (const auto& [name, out] : parts) {
            if (i < array.size()) {
                *out = Number(array[i]);
            }
            ++i;
        }
        return;
    }
    if (!value.is_object()) {
        ThrowExpected("an object or an array", value);
    }
    const auto& object = value.get_object();
    // Goes by the expected names, so other keys in the object are ignored: {"y": 5} changes y
    // alone.
    for (const auto& [name, out] : parts) {
        if (const auto* part = object.if_contains(name)) {
            *out = Number(*part);
        }
    }
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which the caller must test before
// combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

void ThrowExpected(std::string_view what, const boost::json::value& got) {
    throw FieldError(fmt::format("expected {}, got {}", what, KindName(got)));
}

// The view points into the JSON value's own storage, so it must not outlive that value.
std::string_view ReferenceText(const boost::json::value& value) {
    if (!value.is_string()) {
        ThrowExpected("a text", value);
    }
    const auto& text = value.get_string();
    return std::string_view(text.data(), text.size());
}

// typeName is the raw typeid name; demangling makes it readable in the message.
void ThrowNoComponent(std::string_view reference, const char* typeName) {
    throw FieldError(
        fmt::format("object \"{}\" has no component {}", reference, boost::core::demangle(typeName)));
}

void ReadVec2(const boost::json::value& value, Vec2& out) {
    ReadFloats(value, {{"x", &out.x}, {"y", &out.y}}, 2);
}

void ReadVec3(const boost::json::value& value, Vec3& out) {
    ReadFloats(value, {{"x", &out.x}, {"y", &out.y}, {"z", &out.z}}, 2);
}

void ReadRect(const boost::json::value& value, Rect& out) {
    ReadFloats(value, {{"x", &out.x}, {"y", &out.y}, {"width", &out.width}, {"height", &out.height}}, 4);
}

void ReadColor(const boost::json::value& value, Color& out) {
    // Here alpha is optional and keeps the present value of out when left out, unlike the text
    // form, which then sets it to 1.
    if (!value.is_string()) {
        ReadFloats(value, {{"r", &out.r}, {"g", &out.g}, {"b", &out.b}, {"a", &out.a}}, 3);
        return;
    }
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string_view text = ReferenceText(value);
    // The two accepted lengths leave whole digit pairs after the '#', so reading text[i + 1] below
    // stays in range.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        throw FieldError(fmt::format("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"{}\"", text));
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            throw FieldError(fmt::format("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"{}\"", text));
        }
        // "#FF8000" gives 1, 128 / 255 (about 0.502) and 0, with alpha still 1 from the initial
        // values.
        channels[c] = float(high * 16 + low) / 255.0f;
    }
    // Written only after every pair has parsed, so a bad digit leaves out untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine::fields

namespace engine {

// The default for a context that offers no texts: any name is refused, so a context overrides this
// only when it has some. Sounds and materials below work the same way.
std::string FieldContext::ResolveText(std::string_view name) {
    throw FieldError(fmt::format("no text \"{}\" here", name));
}

std::shared_ptr<AudioClip> FieldContext::ResolveSound(std::string_view name) {
    throw FieldError(fmt::format("no sound \"{}\" here", name));
}

std::shared_ptr<Material> FieldContext::ResolveMaterial(std::string_view name) {
    throw FieldError(fmt::format("no material \"{}\" here", name));
}

}  // namespace engine
