#pragma once
#include <stdexcept>
#include <string>

namespace engine::json {

// Raised for text that is not JSON and for JSON that does not fit the record; the message starts with the
// path of the offending field ("views[2].level: expected integer, got string").
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
    JsonError(std::string path, const std::string& message)
        : std::runtime_error(path.empty() ? message : path + ": " + message), path_(std::move(path)) {}

    // Path of the field that failed; empty for the document itself.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine::json
