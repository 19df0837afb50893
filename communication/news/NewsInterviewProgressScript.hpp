#pragma once
// One result bar of a news poll: the option, its percentage and votes, and the player's mark.
#include "communication/news/NewsInterviewItemResponse.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>

namespace engine {
template <class T>
class FieldList;
}

class NewsInterviewProgressScript : public engine::Component {
public:
    engine::Ref<AbstractText> questionText;
    engine::Ref<AbstractText> percentText;
    engine::Ref<AbstractText> countVotedText;
    // The filled part of the bar, anchored to the background's left edge.
    engine::Ref<engine::ui::RectTransform> progressScale;
    engine::Ref<engine::SceneObject> votedForImageGO;
    engine::Ref<engine::ui::RectTransform> progressBackgroundRT;
    std::int32_t index = 0;

    void Init(const NewsInterviewItemResponse& item, std::int32_t votedForIndex);
    // (background width - 20) x percent / 100, the percent kept within 0..100.
    static float FilledWidth(float backgroundWidth, std::int32_t percent);

    std::string TypeName() const override { return "NewsInterviewProgressScript"; }
    static void DescribeFields(engine::FieldList<NewsInterviewProgressScript>& f);

private:
    engine::Task SizeBar(std::int32_t percent);
};
