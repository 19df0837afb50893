/*
 * Holds a poll option's label together with the option's index, so that a button can be traced
 * back to its option; it has no behaviour of its own.
 */
#pragma once
// One option button of a news poll.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>

namespace engine {
template <class T>
class FieldList;
}

class NewsInterviewQuestionScript : public engine::Component {
public:
    engine::Ref<AbstractText> text;
    std::int32_t index = 0;

    std::string TypeName() const override { return "NewsInterviewQuestionScript"; }
    static void DescribeFields(engine::FieldList<NewsInterviewQuestionScript>& f);
};
