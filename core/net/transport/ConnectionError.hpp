#pragma once
// The argument of CONNECTION_EVENT::CONNECTION_ERROR: what failed on the link, as a text for the log and,
// where the system gave one, its error code.
#include <string>
#include <system_error>

struct ConnectionError {
    std::string message;
    std::error_code code;

    // "message (system text)" when there is a code.
    std::string ToString() const { return code ? message + " (" + code.message() + ")" : message; }
};
