#pragma once
// The news list: cards of varying height on the engine's recycling list, newest first. Heights are
// measured once per card and kept in the card's model; a card that changes (comments, poll) is measured
// again.
#include "communication/news/NewsCommentsItemResponse.hpp"
#include "communication/news/NewsInterviewResponse.hpp"
#include "communication/news/NewsScrollItemModel.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <memory>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}
class NewsPreviewScript;
class NewsScrollItemViewHolder;

class NewsScroll : public engine::Component {
public:
    struct MyParams {
        // The spinner shown while news load.
        engine::Ref<engine::SceneObject> krytilkoGO;
        // Carries NewsPreviewScript, a content size fitter and a canvas group.
        std::shared_ptr<engine::Template> prefab;
        float prefabInitialHeight = 200;
        std::vector<std::shared_ptr<NewsScrollItemModel>> data;
        float spacing = 10;
        float padding = 10;
    };
    class NewsScrollRectAdapter;

    // Template fields, copied into adapterParams when the list wakes.
    engine::Ref<engine::SceneObject> krytilkoGO;
    std::shared_ptr<engine::Template> prefab;
    float prefabInitialHeight = 200;
    float spacing = 10;
    float padding = 10;

    MyParams adapterParams;
    engine::Ref<engine::ui::RecyclingList> list;
    engine::Ref<engine::ui::ScrollRect> scroll;
    bool initDone = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetNews(std::vector<std::shared_ptr<NewsScrollItemModel>> models);
    void AddNewNews(const std::vector<std::shared_ptr<NewsScrollItemModel>>& models);
    void RefreshComments(const std::shared_ptr<NewsScrollItemModel>& model,
                         const std::shared_ptr<NewsCommentsItemResponse>& response);
    void RefreshInterview(const std::shared_ptr<NewsScrollItemModel>& model,
                          const std::shared_ptr<NewsInterviewResponse>& response);
    void RefreshNewsSize(const std::shared_ptr<NewsScrollItemModel>& model);

    const std::vector<std::shared_ptr<NewsScrollItemModel>>& data() const { return adapterParams.data; }
    // The card showing the item, when it is in sight.
    NewsPreviewScript* CardOf(int index) const;

    std::string TypeName() const override { return "NewsScroll"; }
    static void DescribeFields(engine::FieldList<NewsScroll>& f);

private:
    engine::Task InitLater();
    engine::Task SetNewsWhenReady(std::vector<std::shared_ptr<NewsScrollItemModel>> models);
    engine::Task HideSpinnerLater();
    int IndexOf(const std::shared_ptr<NewsScrollItemModel>& model) const;
    // The holder of the item when it is in sight and shows that news.
    NewsScrollItemViewHolder* ShownHolder(int index, const NewsScrollItemModel& model) const;
    void Remeasure(NewsScrollItemViewHolder& holder);
    engine::Task RemeasureNextFrame(std::shared_ptr<NewsScrollItemModel> model);

    std::shared_ptr<NewsScrollRectAdapter> adapter_;
};
