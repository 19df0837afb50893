#pragma once
// One news card: topic, date, the body (rich text whose links open in the browser), the comment block and
// the poll.
#include "communication/news/NewsCommentsScript.hpp"
#include "communication/news/NewsInterviewScript.hpp"
#include "communication/news/NewsItemPreview.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/text/AbstractText.hpp"

#include <cstdint>
#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class NewsPreviewScript : public engine::Component {
public:
    engine::Ref<AbstractText> header;
    engine::Ref<AbstractText> time;
    // The body; a link handler on the same object opens its links.
    engine::Ref<AbstractText> tmpText;
    engine::Ref<NewsCommentsScript> comments;
    engine::Ref<engine::SceneObject> commentsGO;
    engine::Ref<engine::ui::RectTransform> commentsBackgroundRT;
    engine::Ref<NewsInterviewScript> interview;
    engine::Ref<engine::SceneObject> interviewGO;
    std::int32_t newsId = -1;

    void InitItems(const NewsItemPreview& preview);
    // True when the card's height changed.
    bool RefreshComments(const std::shared_ptr<NewsCommentsItemResponse>& response);
    void RefreshInterview(const std::shared_ptr<NewsInterviewResponse>& response);

    std::string TypeName() const override { return "NewsPreviewScript"; }
    static void DescribeFields(engine::FieldList<NewsPreviewScript>& f);

private:
    void StretchCommentsBackground();
};
