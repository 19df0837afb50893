#pragma once
// The poll block of a news card: option buttons while the player may vote, result bars otherwise, and
// the line telling how many people voted.
#include "communication/news/NewsInterviewResponse.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "framework/text/AbstractText.hpp"

#include <memory>

namespace engine {
template <class T>
class FieldList;
}

class NewsInterviewScript : public engine::Component {
public:
    engine::Ref<AbstractText> votedCount;
    engine::Ref<engine::SceneObject> container;
    // Carries NewsInterviewQuestionScript and a SingleActionButton.
    std::shared_ptr<engine::Template> questionPrefab;
    // Carries NewsInterviewProgressScript.
    std::shared_ptr<engine::Template> progressPrefab;
    // The poll record the block draws (the card model's).
    std::shared_ptr<NewsInterviewResponse> initialResponse;

    void InitInterview(const std::shared_ptr<NewsInterviewResponse>& response);
    void RefreshInterview(const std::shared_ptr<NewsInterviewResponse>& response);

    std::string TypeName() const override { return "NewsInterviewScript"; }
    static void DescribeFields(engine::FieldList<NewsInterviewScript>& f);

private:
    engine::SceneObject* Create(const std::shared_ptr<engine::Template>& prefab);
    void Draw();
};
