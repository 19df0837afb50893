#pragma once
// JSON as scenario files are written (comments `//` and `/* */`, trailing commas), read together with the
// line each value starts on, so a mistake found after parsing can still name its line.
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dev {

// Lines of a value and of its parts: array elements in order, object members in file order (the order
// boost::json::object keeps them in).
struct LineTree {
    int line = 1;
    std::vector<LineTree> parts;
};

struct LinedJson {
    boost::json::value value;
    LineTree lines;
};

struct JsonSyntaxError {
    int line = 1;
    std::string reason;
};

// A duplicate key in an object is an error: one of the two would be silently lost.
std::optional<LinedJson> ParseLinedJson(std::string_view text, JsonSyntaxError* error = nullptr);

}  // namespace Dev
