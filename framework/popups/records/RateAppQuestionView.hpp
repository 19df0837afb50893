#pragma once
// One rate-the-app question with its two answers.
#include "framework/popups/records/SimpleButtonView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace RateApp {

struct RateAppQuestionView {
    std::string question;
    std::int32_t questionId = 0;
    // Exactly two; the window refuses a question with another count.
    std::vector<SimpleButtonView> buttons;
};
BOOST_DESCRIBE_STRUCT(RateAppQuestionView, (), (question, questionId, buttons))

}  // namespace RateApp
