/*
 * Runs a recycling list of news cards whose heights are known only after layout. A model with a
 * negative estimatedSize is bound hidden with its size fitter on, a twin pass measures it, and the
 * measured callback stores the height and reveals the card. Start launches a delayed setup, and
 * SetNews waits for initDone before handing over its models. Updates go to the card if it is on
 * show, followed by a new measurement; otherwise they go to the model, whose height is reset so
 * that the next binding measures it.
 */
#include "communication/news/NewsScroll.hpp"

#include "communication/news/NewsScrollItemViewHolder.hpp"
#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

void NewsScrollItemViewHolder::CollectViews() {
    auto* object = root()->gameObject();
    script = engine::Ref<NewsPreviewScript>(object->GetComponent<NewsPreviewScript>());
    contentSizeFitter = engine::Ref<engine::ui::ContentSizeFitter>(object->GetComponent<engine::ui::ContentSizeFitter>());
    canvasGroup = engine::Ref<engine::ui::CanvasGroup>(object->GetComponent<engine::ui::CanvasGroup>());
}

// The fitter is on only while the card is being measured. Alpha 0 hides the card during that time
// without deactivating it, so it still takes part in layout.
void NewsScrollItemViewHolder::SetFitPending(bool pending) {
    sizePending = pending;
    if (auto* fitter = contentSizeFitter.Get()) {
        fitter->SetEnabled(pending);
    }
    if (auto* fade = canvasGroup.Get()) {
        fade->SetAlpha(pending ? 0.0F : 1.0F);
    }
}

// Reads the owner's parameters on each call instead of copying them, so changes to the data are
// seen at once. The owner is held by plain reference and must outlive any use of the adapter.
class NewsScroll::NewsScrollRectAdapter : public engine::ui::RecyclingListAdapter {
public:
    explicit NewsScrollRectAdapter(NewsScroll& owner) : owner_(owner) {}

    // Prefers the current measurement, then the last known height, then the template default. A
    // card once measured at 340 and then reset to -1 still reports 340, which keeps the list from
    // jumping while it is measured again; a new card reports the default, 200 unless the template
    // sets another.
    float ItemHeight(int index) override {
        const auto& model = *owner_.adapterParams.data[std::size_t(index)];
        if (model.estimatedSize >= 0) {
            return model.estimatedSize;
        }
        return model.lastSize >= 0 ? model.lastSize : owner_.adapterParams.prefabInitialHeight;
    }
    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int) override {
        const auto& prefab = owner_.adapterParams.prefab;
        auto* list = owner_.list.Get();
        if (!prefab || list == nullptr) {
            engine::Log::Error("News list: no card template");
            return nullptr;
        }
        auto* object = engine::TemplateLoader::Instantiate(*prefab);
        auto* root = object ? engine::ui::RectTransform::Find(object) : nullptr;
        if (root == nullptr) {
            engine::Log::Error("News list: the card template has no rectangle");
            return nullptr;
        }
        return std::make_unique<NewsScrollItemViewHolder>(root);
    }
    // Binds the card to its model. A card of known height is shown at once, while one of unknown
    // height stays hidden and asks the list for a twin pass.
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override {
        auto& card = static_cast<NewsScrollItemViewHolder&>(holder);
        const auto& model = *owner_.adapterParams.data[std::size_t(holder.itemIndex())];
        if (auto* script = card.script.Get(); script != nullptr && model.newsItemPreview) {
            script->InitItems(*model.newsItemPreview);
        }
        card.SetFitPending(model.estimatedSize < 0);
        if (model.estimatedSize < 0 && owner_.list) {
            owner_.list->ScheduleTwinPass();
        }
    }
    // A card keeps the news it was made for.
    bool IsRecyclable(const engine::ui::RecyclingListHolder&, int) override { return false; }

private:
    NewsScroll& owner_;
};

void NewsScroll::DescribeFields(engine::FieldList<NewsScroll>& f) {
    using S = NewsScroll;
    f.Field("krytilkoGO", &S::krytilkoGO)
        .Field("prefab", &S::prefab)
        .Field("prefabInitialHeight", &S::prefabInitialHeight)
        .Field("spacing", &S::spacing)
        .Field("padding", &S::padding)
        .Field("list", &S::list)
        .Field("scroll", &S::scroll);
}

void NewsScroll::Awake() {
    adapterParams.krytilkoGO = krytilkoGO;
    adapterParams.prefab = prefab;
    adapterParams.prefabInitialHeight = prefabInitialHeight;
    adapterParams.spacing = spacing;
    adapterParams.padding = padding;
}

void NewsScroll::Start() {
    adapter_ = std::make_shared<NewsScrollRectAdapter>(*this);
    StartTask(InitLater());
}

// Waits three frames, then wires the callbacks and starts the list. Only a successful run sets
// initDone.
engine::Task NewsScroll::InitLater() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame{};
    }
    auto* recycling = list.Get();
    if (recycling == nullptr) {
        engine::Log::Error("News list: no recycling list");
        Ui::SetActive(adapterParams.krytilkoGO.Get(), false);
        co_return;
    }
    engine::ui::RecyclingListParams params;
    params.scrollRect = scroll.Get();
    params.spacing = adapterParams.spacing;
    params.paddingTop = params.paddingBottom = params.paddingLeft = params.paddingRight = adapterParams.padding;
    // The callbacks hold a reference that is checked on each call, because the list may fire them
    // after this component has gone.
    const engine::Ref<NewsScroll> self(this);
    recycling->onItemMeasured = [self](engine::ui::RecyclingListHolder& holder) {
        auto* owner = self.Get();
        // The data may have changed between the layout and this callback, so the index is checked
        // before use.
        if (owner == nullptr || holder.itemIndex() < 0 || holder.itemIndex() >= int(owner->data().size())) {
            return;
        }
        auto& model = *owner->adapterParams.data[std::size_t(holder.itemIndex())];
        // Both heights are stored: estimatedSize may later be reset to -1, while lastSize stays as
        // the fallback for ItemHeight.
        model.estimatedSize = model.lastSize = holder.root()->size().y;
        static_cast<NewsScrollItemViewHolder&>(holder).SetFitPending(false);
    };
    recycling->onViewportResized = [self] {
        if (auto* owner = self.Get()) {
            // A new viewport size can wrap the text differently, so the measured heights no longer
            // hold. lastSize is kept as an approximation.
            for (auto& model : owner->adapterParams.data) {
                model->estimatedSize = -1;
            }
        }
    };
    recycling->onFirstLayout = [self] {
        if (auto* owner = self.Get()) {
            owner->StartTask(owner->HideSpinnerLater());
        }
    };
    // The callbacks are assigned before this call so that an event raised during initialization is
    // not missed.
    recycling->Initialize(params, adapter_);
    // Counts items that AddNewNews may have put into the data before the list was ready.
    recycling->SetItemCount(int(adapterParams.data.size()));
    initDone = true;
}

// Keeps the spinner up for three more frame ends after the first layout, while the first cards are
// still being measured and hidden.
engine::Task NewsScroll::HideSpinnerLater() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::EndOfFrame{};
    }
    Ui::SetActive(adapterParams.krytilkoGO.Get(), false);
}

void NewsScroll::OnDestroy() {
    if (auto* recycling = list.Get()) {
        recycling->Release();
    }
}

// An empty set is logged and ignored, so the news already shown stay in place.
void NewsScroll::SetNews(std::vector<std::shared_ptr<NewsScrollItemModel>> models) {
    if (models.empty()) {
        engine::Log::Error("Empty news!");
        return;
    }
    StartTask(SetNewsWhenReady(std::move(models)));
}

// The models are taken by value so that they live in the coroutine while it waits; a reference
// could dangle after SetNews returns.
engine::Task NewsScroll::SetNewsWhenReady(std::vector<std::shared_ptr<NewsScrollItemModel>> models) {
    while (!initDone) {
        co_await engine::NextFrame{};
    }
    adapterParams.data = std::move(models);
    if (auto* recycling = list.Get()) {
        recycling->SetItemCount(int(adapterParams.data.size()));
    }
}

// Inserts at the front in the given order: [7, 6] added to [5, 4] gives [7, 6, 5, 4]. Existing
// items change index, which is why the update methods look a model up by pointer each time. Before
// setup is done only the data changes.
void NewsScroll::AddNewNews(const std::vector<std::shared_ptr<NewsScrollItemModel>>& models) {
    auto& data = adapterParams.data;
    data.insert(data.begin(), models.begin(), models.end());
    if (auto* recycling = list.Get(); recycling != nullptr && initDone) {
        recycling->SetItemCount(int(data.size()));
    }
}

// Compares pointers, not news ids, so a separate model with the same id is not found and gives -1.
int NewsScroll::IndexOf(const std::shared_ptr<NewsScrollItemModel>& model) const {
    const auto& data = adapterParams.data;
    const auto found = std::find(data.begin(), data.end(), model);
    return found == data.end() ? -1 : int(found - data.begin());
}

// Besides finding a holder at the index, checks that its card carries the model's newsId. After an
// insertion at the front, a holder could still show the item that had that index before.
NewsScrollItemViewHolder* NewsScroll::ShownHolder(int index, const NewsScrollItemModel& model) const {
    auto* recycling = list.Get();
    if (index < 0 || recycling == nullptr || !recycling->initialized()) {
        return nullptr;
    }
    auto* holder = static_cast<NewsScrollItemViewHolder*>(recycling->HolderOf(index));
    if (holder == nullptr || !holder->script || holder->script->newsId != model.newsId) {
        return nullptr;
    }
    return holder;
}

// Unlike ShownHolder, does not compare the news id, so the caller gets whichever card the list
// holds at that index, or null.
NewsPreviewScript* NewsScroll::CardOf(int index) const {
    auto* recycling = list.Get();
    if (recycling == nullptr || !recycling->initialized()) {
        return nullptr;
    }
    auto* holder = static_cast<NewsScrollItemViewHolder*>(recycling->HolderOf(index));
    return holder ? holder->script.Get() : nullptr;
}

// Passes the model rather than the holder to the task, since the holder may be gone or sit at
// another index two frames later.
void NewsScroll::Remeasure(NewsScrollItemViewHolder& holder) {
    StartTask(RemeasureNextFrame(adapterParams.data[std::size_t(holder.itemIndex())]));
}

engine::Task NewsScroll::RemeasureNextFrame(std::shared_ptr<NewsScrollItemModel> model) {
    // Rows and options a card dropped are still laid out until the end of the frame they went in (the
    // current one, or the next when the change came between frames): measure after both.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The index is looked up again after the wait. If the card is out of sight or the model has
    // left the list, only the stored height is dropped.
    if (auto* holder = ShownHolder(IndexOf(model), *model)) {
        holder->SetFitPending(true);
        list->ScheduleTwinPass();
    } else {
        model->estimatedSize = -1;
    }
}

void NewsScroll::RefreshComments(const std::shared_ptr<NewsScrollItemModel>& model,
                                 const std::shared_ptr<NewsCommentsItemResponse>& response) {
    const int index = IndexOf(model);
    if (index < 0 || !response) {
        return;
    }
    // A card on show merges the comments itself and is measured again only if it reports a changed
    // height. Otherwise the stored comments are merged, and the height is reset only when that
    // merge reports a change.
    if (auto* holder = ShownHolder(index, *model)) {
        if (holder->script->RefreshComments(response)) {
            Remeasure(*holder);
        }
        return;
    }
    auto& preview = model->newsItemPreview;
    if (preview && preview->comments && preview->comments->RefreshComments(*response)) {
        model->estimatedSize = -1;
    }
}

void NewsScroll::RefreshInterview(const std::shared_ptr<NewsScrollItemModel>& model,
                                  const std::shared_ptr<NewsInterviewResponse>& response) {
    const int index = IndexOf(model);
    if (index < 0) {
        return;
    }
    if (auto* holder = ShownHolder(index, *model)) {
        holder->script->RefreshInterview(response);
        // Measured again without asking whether the height changed, because the card's poll
        // refresh returns nothing.
        Remeasure(*holder);
        return;
    }
    auto& preview = model->newsItemPreview;
    if (!preview || !response) {
        return;
    }
    if (!preview->interview) {
        // The model gets its own copy, so later merges do not alter the response object.
        preview->interview = std::make_shared<NewsInterviewResponse>(*response);
        model->estimatedSize = -1;
    } else if (preview->interview->RefreshInterview(*response)) {
        model->estimatedSize = -1;
    }
}

// For changes made to a card elsewhere: measures it again if it is on show, otherwise marks its
// height unknown.
void NewsScroll::RefreshNewsSize(const std::shared_ptr<NewsScrollItemModel>& model) {
    const int index = IndexOf(model);
    if (index < 0) {
        return;
    }
    if (auto* holder = ShownHolder(index, *model)) {
        Remeasure(*holder);
        return;
    }
    model->estimatedSize = -1;
}
