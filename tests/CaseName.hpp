#pragma once
// A parameterised case's description as a test name: gtest takes only letters, digits and underscores.
#include <cctype>
#include <string>

namespace testsupport {

inline std::string CaseName(std::string description) {
    for (char& ch : description) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return description;
}

}  // namespace testsupport
