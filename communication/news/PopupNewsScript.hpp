#pragma once
// The news window (GET_NEWS): the card list, pull-to-refresh with its spinner, and the routing of comment,
// poll and size replies to the cards.
#include "communication/news/NewsResponse.hpp"
#include "communication/news/NewsScroll.hpp"
#include "communication/news/NewsScrollItemModel.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class PopupNewsScript : public Popup<NewsResponse> {
public:
    // How far the list must be pulled down past its first card to ask for newer news.
    static constexpr float PULL_DISTANCE = 275;

    engine::Ref<engine::SceneObject> parentGO;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<engine::ui::RectTransform> content;
    std::shared_ptr<engine::Template> newsPrefab;
    engine::Ref<NewsScroll> newsScroll;
    float newsUpdateDelay = 2.0F;
    float krytilkoMinDuration = 0.7F;
    // A pull whose reply never comes gives the spinner up after this long.
    float krytilkoTimeout = 10.0F;
    engine::Color krytilkoOnStartColor{38.0F / 255, 62.0F / 255, 80.0F / 255, 1};
    engine::Color krytilkoOnUpdateColor{38.0F / 255, 62.0F / 255, 80.0F / 255, 100.0F / 255};

    std::map<std::int32_t, std::shared_ptr<NewsScrollItemModel>> newsById;
    double lastNewsUpdate = 0;
    bool inited = false;

    void Awake() override;
    void Update() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<NewsResponse>& view) override;

    bool pullPending() const { return pullPending_; }

    std::string TypeName() const override { return "PopupNewsScript"; }
    static void DescribeFields(engine::FieldList<PopupNewsScript>& f);

private:
    engine::Task BuildAfterFrame(std::shared_ptr<NewsResponse> view);
    engine::Task ApplyUpdate(std::shared_ptr<NewsResponse> reply);
    std::vector<std::shared_ptr<NewsScrollItemModel>> MakeModels(const NewsResponse& view);
    void StartPull();
    void SetSpinner(bool shown, const engine::Color& color);
    std::shared_ptr<NewsScrollItemModel> Find(std::int32_t newsId) const;

    bool pullPending_ = false;
};
