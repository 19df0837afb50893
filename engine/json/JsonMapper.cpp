#include "engine/json/JsonMapper.hpp"

#include <boost/json/parser.hpp>

namespace engine::json {

namespace detail {

namespace {

std::string Describe(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "bool";
        case boost::json::kind::string:
            return "string";
        case boost::json::kind::array:
            return "array";
        case boost::json::kind::object:
            return "object";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            break;
    }
    std::string text = "number ";
    JsonWriter::AppendValue(text, value);
    return text;
}

}  // namespace

void ThrowMismatch(const JsonPath& path, std::string_view expected, const boost::json::value& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += Describe(got);
    throw JsonError(path.ToString(), message);
}

void ThrowOutOfRange(const JsonPath& path, const boost::json::value& got, std::int64_t min,
                     std::uint64_t max) {
    throw JsonError(path.ToString(), "expected integer in " + std::to_string(min) + ".." +
                                         std::to_string(max) + ", got " + Describe(got));
}

void ThrowTooManyElements(const JsonPath& path, std::size_t capacity, std::size_t got) {
    throw JsonError(path.ToString(),
                    "expected at most " + std::to_string(capacity) + " elements, got " + std::to_string(got));
}

void ThrowBadKey(const JsonPath& path, std::string_view key) {
    // the key is outside text: a bounded piece of it is enough to recognise it
    constexpr std::size_t kShownKey = 64;
    std::string shown(key.substr(0, kShownKey));
    if (key.size() > kShownKey) {
        shown += "...";
    }
    throw JsonError(path.ToString(), "expected integer key, got \"" + shown + "\"");
}

boost::json::value ParseText(std::string_view text, boost::json::storage_ptr storage) {
    boost::json::parse_options options;
    options.max_depth = 128;  // template trees nest deeper than Boost's default of 32
    unsigned char temporary[4096];
    boost::json::parser parser(boost::json::storage_ptr(), options, temporary, sizeof temporary);
    parser.reset(std::move(storage));
    boost::json::error_code error;
    const std::size_t consumed = parser.write(text.data(), text.size(), error);
    if (error) {
        throw JsonError(error.message() + " at offset " + std::to_string(consumed));
    }
    return parser.release();
}

}  // namespace detail

boost::json::value Parse(std::string_view text) {
    return detail::ParseText(text, {});
}

}  // namespace engine::json
