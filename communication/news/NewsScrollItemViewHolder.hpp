#pragma once
// The holder of one news card in the list: the card script, its size fitter and its fade.
#include "communication/news/NewsPreviewScript.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RecyclingList.hpp"

class NewsScrollItemViewHolder : public engine::ui::RecyclingListHolder {
public:
    using RecyclingListHolder::RecyclingListHolder;

    void CollectViews() override;
    // A pending fit lays the card out by its own content, hidden until it is measured.
    void SetFitPending(bool pending);

    engine::Ref<NewsPreviewScript> script;
    engine::Ref<engine::ui::ContentSizeFitter> contentSizeFitter;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};
