#pragma once
// One answer of a rate-the-app question.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace RateApp {

struct SimpleButtonView {
    // Asset address of the answer's icon.
    std::string url;
    std::string buttonText;
    std::int32_t buttonId = 0;
};
BOOST_DESCRIBE_STRUCT(SimpleButtonView, (), (url, buttonText, buttonId))

}  // namespace RateApp
