#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

// Where the reader stands in the document. Lives on the stack as a chain of links and is spelt out only
// when an error is raised, so reading allocates nothing for it.
class JsonPath {
public:
    JsonPath() = default;

    JsonPath Field(std::string_view name) const { return JsonPath(this, Kind::FIELD, name, 0); }
    JsonPath Key(std::string_view key) const { return JsonPath(this, Kind::KEY, key, 0); }
    JsonPath Index(std::size_t index) const { return JsonPath(this, Kind::INDEX, {}, index); }

    // "views[2].level", "rewards[\"gold\"].value"; empty for the document itself.
    std::string ToString() const;

private:
    enum class Kind : std::uint8_t { ROOT, FIELD, KEY, INDEX };

    JsonPath(const JsonPath* parent, Kind kind, std::string_view name, std::size_t index)
        : parent_(parent), kind_(kind), name_(name), index_(index) {}

    const JsonPath* parent_ = nullptr;
    Kind kind_ = Kind::ROOT;
    std::string_view name_;
    std::size_t index_ = 0;
};

}  // namespace engine::json
