/*
 * Keeps the row models of the mail window and feeds them to a recycling list whose rows have
 * differing heights. Start builds an adapter and SetUp connects it a few frames later; initDone
 * marks that moment, and the methods that touch the list test it. A row of unknown height is bound
 * invisibly with its size fitter on, measured in an extra layout pass, then shown with the height
 * stored in its model. Item indexes are positions in adapterParams.data, so data and the list's
 * item count must change together.
 */
#include "communication/mail/MailAndReportsTabScroll.hpp"

#include "communication/mail/MailAndReportsScript.hpp"
#include "communication/mail/MailUi.hpp"
#include "communication/mail/ReportsTabComponentScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

namespace MailAndReports {

namespace {

// Ties one list item to its row script and to the two components that hide and lay it out while
// its height is unknown.
class MailAndReportsScrollItemViewHolder : public engine::ui::RecyclingListHolder {
public:
    using RecyclingListHolder::RecyclingListHolder;

    engine::Ref<ReportsTabComponentScript> script;
    engine::Ref<engine::ui::ContentSizeFitter> contentSizeFitter;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void CollectViews() override {
        engine::SceneObject* object = root()->gameObject();
        contentSizeFitter = object->GetComponent<engine::ui::ContentSizeFitter>();
        if (auto* fitter = contentSizeFitter.Get()) {
            // The fitter runs only while a measurement is pending; otherwise the height kept in
            // the model decides.
            fitter->SetEnabled(false);
        }
        canvasGroup = object->GetComponent<engine::ui::CanvasGroup>();
        script = object->GetComponent<ReportsTabComponentScript>();
    }

    // While the height is not known the fitter lays the row out and the row is invisible.
    void SetContentFitPending(bool pending) {
        sizePending = pending;
        if (auto* fitter = contentSizeFitter.Get()) {
            fitter->SetEnabled(pending);
        }
        if (auto* group = canvasGroup.Get()) {
            group->SetAlpha(pending ? 0.0F : 1.0F);
        }
    }
};

}  // namespace

// Answers the list's questions from the owner's data. It holds a plain reference to the owner, so
// it must not be used after the owner is gone.
class MailAndReportsTabScroll::MailAndReportsScrollRectAdapter : public engine::ui::RecyclingListAdapter {
public:
    explicit MailAndReportsScrollRectAdapter(MailAndReportsTabScroll& owner) : owner_(owner) {}

    float ItemHeight(int index) override {
        const auto& data = owner_.adapterParams.data;
        if (index < 0 || index >= int(data.size())) {
            return owner_.adapterParams.prefabInitialHeight;
        }
        const auto& model = *data[size_t(index)];
        // In both fields -1 means unknown. A row measured at 84 that is then invalidated has
        // estimatedSize -1 but lastSize 84, so 84 stands in until the new measurement; a row never
        // measured uses the prefab height.
        if (model.estimatedSize != -1) {
            return model.estimatedSize;
        }
        return model.lastSize != -1 ? model.lastSize : owner_.adapterParams.prefabInitialHeight;
    }

    // Gives null when the template, its instance or the instance's RectTransform is missing.
    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int /*index*/) override {
        const auto& prefab = owner_.adapterParams.prefab;
        if (!prefab) {
            engine::Log::Error("Mail and report list without a row template");
            return nullptr;
        }
        engine::SceneObject* row = engine::TemplateLoader::Instantiate(*prefab, owner_.gameObject());
        auto* root = row != nullptr ? engine::ui::RectTransform::Of(row) : nullptr;
        if (root == nullptr) {
            return nullptr;
        }
        return std::make_unique<MailAndReportsScrollItemViewHolder>(root);
    }

    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override {
        auto& row = static_cast<MailAndReportsScrollItemViewHolder&>(holder);
        const auto& data = owner_.adapterParams.data;
        const int index = holder.itemIndex();
        if (index < 0 || index >= int(data.size())) {
            return;
        }
        // Copies the shared pointer, which keeps the model alive even if the click made while the
        // row is filled changes the data.
        const Model model = data[size_t(index)];
        if (auto* script = row.script.Get()) {
            MailAndReportsScript* window = model->parentScript;
            ReportsTabComponentScript::ClickAction click;
            if (window != nullptr) {
                // The row keeps this action, so it holds a Ref to the window and does nothing once
                // the window is gone.
                const engine::Ref<MailAndReportsScript> windowRef(window);
                click = [windowRef](ReportsTabComponentScript* clicked, bool processClick) {
                    if (auto* w = windowRef.Get()) {
                        w->OnTabItemClicked(clicked, processClick);
                    }
                };
            }
            // Asked at binding time, so the answer follows the window's current wish; a click
            // handled earlier has already withdrawn it.
            const bool open = window != nullptr && window->ShouldOpen(model->tabItemView->id);
            script->InitItems(model->tabItemView, std::move(click), window, open);
        }
        // Has to follow InitItems, because the height depends on the content just set.
        RecountSize(row, *model);
    }

    // Refusing reuse leaves each holder with its own item, so a row's script is not rebound to
    // another model.
    bool IsRecyclable(const engine::ui::RecyclingListHolder&, int) override { return false; }

    // End of the measuring pass: the height found goes into the model and the row becomes visible.
    // It is shown even if its index no longer falls within the data.
    void Measured(engine::ui::RecyclingListHolder& holder) {
        auto& row = static_cast<MailAndReportsScrollItemViewHolder&>(holder);
        const auto& data = owner_.adapterParams.data;
        const int index = holder.itemIndex();
        if (index >= 0 && index < int(data.size())) {
            auto& model = *data[size_t(index)];
            model.estimatedSize = holder.root()->size().y;
            model.lastSize = model.estimatedSize;
        }
        row.SetContentFitPending(false);
    }

    void ViewportResized() {
        for (const auto& model : owner_.adapterParams.data) {
            // A new viewport can change how the text wraps, so measured heights no longer count.
            // lastSize stays as the interim answer of ItemHeight.
            model->estimatedSize = -1;
        }
    }

private:
    void RecountSize(MailAndReportsScrollItemViewHolder& row, const TabComponentScrollItemModel& model) {
        if (model.estimatedSize != -1) {
            row.SetContentFitPending(false);
            return;
        }
        row.SetContentFitPending(true);
        if (auto* list = owner_.list.Get()) {
            // Requests the extra pass after which Measured stores the height; until then the row
            // stays transparent.
            list->ScheduleTwinPass();
        }
    }

    MailAndReportsTabScroll& owner_;
};

void MailAndReportsTabScroll::DescribeFields(engine::FieldList<MailAndReportsTabScroll>& f) {
    using S = MailAndReportsTabScroll;
    f.Field("list", &S::list)
        .Field("krytilkoGO", &S::krytilkoGO)
        .Field("prefab", &S::prefab)
        .Field("prefabInitialHeight", &S::prefabInitialHeight)
        .Field("spacing", &S::spacing);
}

// Leaves parentScript alone, since the window sets it and may have done so already.
void MailAndReportsTabScroll::Awake() {
    adapterParams.krytilkoGO = krytilkoGO;
    adapterParams.prefab = prefab;
    adapterParams.prefabInitialHeight = prefabInitialHeight;
    adapterParams.spacing = spacing;
}

void MailAndReportsTabScroll::Start() {
    adapter_ = std::make_shared<MailAndReportsScrollRectAdapter>(*this);
    initDone = false;
    StartTask(SetUp());
}

engine::Task MailAndReportsTabScroll::SetUp() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame{};
    }
    auto* recycling = list.Get();
    if (recycling == nullptr) {
        engine::Log::Error("Mail and report list without its recycling list");
        co_return;
    }
    engine::ui::RecyclingListParams params;
    params.spacing = adapterParams.spacing;
    if (auto* scroll = recycling->gameObject()->GetComponent<engine::ui::ScrollRect>()) {
        params.scrollRect = scroll;
    }
    const engine::Ref<MailAndReportsTabScroll> self(this);
    // The callbacks are set before Initialize so that events of the first layout already find
    // them. Each holds a Ref and tests it, because the list may call after this object is gone.
    recycling->onItemMeasured = [self](engine::ui::RecyclingListHolder& holder) {
        if (self && self->adapter_) {
            self->adapter_->Measured(holder);
        }
    };
    recycling->onViewportResized = [self] {
        if (self && self->adapter_) {
            self->adapter_->ViewportResized();
        }
    };
    recycling->onFirstLayout = [self] {
        if (self && self->adapterParams.krytilkoGO) {
            self->StartTask(self->HideSpinner());
        }
    };
    recycling->Initialize(params, adapter_);
    // Covers rows that were in the data before the list was ready.
    recycling->SetItemCount(int(adapterParams.data.size()));
    // Comes last, as waiting coroutines and the guards elsewhere take it to mean that the list can
    // be used. With no recycling list it stays false.
    initDone = true;
}

engine::Task MailAndReportsTabScroll::HideSpinner() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::EndOfFrame{};
    }
    Ui::SetActive(adapterParams.krytilkoGO.Get(), false);
}

void MailAndReportsTabScroll::AddNewItems(std::vector<Model> newModels) {
    if (newModels.empty()) {
        return;
    }
    // Rows can arrive during the frames SetUp waits; they are then handed to a task that holds
    // them until the list is ready.
    if (initDone && list) {
        auto& data = adapterParams.data;
        data.insert(data.end(), newModels.begin(), newModels.end());
        list->SetItemCount(int(data.size()));
        return;
    }
    StartTask(AppendWhenReady(std::move(newModels)));
}

// Takes the models by value, so they live in the coroutine's frame during the wait.
engine::Task MailAndReportsTabScroll::AppendWhenReady(std::vector<Model> newModels) {
    while (!initDone) {
        co_await engine::NextFrame{};
    }
    auto& data = adapterParams.data;
    data.insert(data.begin(), newModels.begin(), newModels.end());
    if (auto* recycling = list.Get()) {
        recycling->SetItemCount(int(data.size()));
    }
}

void MailAndReportsTabScroll::Clear() {
    // The data goes even before set-up is done, while the list itself is touched only once
    // initDone is set.
    adapterParams.data.clear();
    if (auto* recycling = list.Get(); recycling != nullptr && initDone) {
        // Since the adapter refuses reuse, held holders are dropped explicitly before the count
        // falls to 0.
        recycling->ClearHeldHolders();
        recycling->SetItemCount(0);
    }
}

// Unlike Clear, keeps the models and the held holders; only the item count goes to 0.
void MailAndReportsTabScroll::HideAll() {
    if (auto* recycling = list.Get(); recycling != nullptr && initDone) {
        recycling->SetItemCount(0);
    }
}

void MailAndReportsTabScroll::RefreshItemSize(const Model& model) {
    const auto& data = adapterParams.data;
    const auto found = std::find(data.begin(), data.end(), model);
    if (found == data.end()) {
        return;
    }
    // A row without a holder needs nothing more: the unknown size makes the next binding measure
    // it. A held row is hidden and measured again at once.
    model->estimatedSize = -1;
    if (auto* recycling = list.Get(); recycling != nullptr && initDone) {
        if (auto* holder = recycling->HolderOf(int(found - data.begin()))) {
            static_cast<MailAndReportsScrollItemViewHolder*>(holder)->SetContentFitPending(true);
            recycling->ScheduleTwinPass();
        }
    }
}

void MailAndReportsTabScroll::UpdateTabBackground(std::int64_t tabId, const std::shared_ptr<engine::Sprite>& sprite) {
    const auto& data = adapterParams.data;
    const auto found = std::find_if(data.begin(), data.end(),
                                    [tabId](const Model& m) { return m->tabItemView->id == tabId; });
    auto* recycling = list.Get();
    if (found == data.end() || recycling == nullptr || !initDone) {
        return;
    }
    // The position in the data is also the item index. A row without a holder is skipped.
    if (auto* holder = static_cast<MailAndReportsScrollItemViewHolder*>(recycling->HolderOf(int(found - data.begin())))) {
        if (auto* script = holder->script.Get()) {
            script->RefreshItemBackground(sprite);
        }
    }
}

void MailAndReportsTabScroll::RefreshBackgrounds() {
    auto* recycling = list.Get();
    if (recycling == nullptr || !initDone) {
        return;
    }
    const auto& data = adapterParams.data;
    // Bounded by both counts, because they can differ: after HideAll the list has 0 items while
    // the data is still full.
    for (int i = 0; i < recycling->itemCount() && i < int(data.size()); ++i) {
        auto* holder = static_cast<MailAndReportsScrollItemViewHolder*>(recycling->HolderOf(i));
        auto* script = holder != nullptr ? holder->script.Get() : nullptr;
        if (script != nullptr && data[size_t(i)]->parentScript != nullptr) {
            script->RefreshItemBackground(data[size_t(i)]->parentScript->BackgroundFor(script->currentView));
        }
    }
}

void MailAndReportsTabScroll::JumpTo(int index) {
    if (auto* recycling = list.Get(); recycling != nullptr && initDone) {
        recycling->JumpTo(index);
    }
}

bool MailAndReportsTabScroll::IsScrolledToEnd() const {
    const auto* recycling = list.Get();
    if (recycling == nullptr || !initDone) {
        return false;
    }
    const auto* scroll = recycling->gameObject()->GetComponent<engine::ui::ScrollRect>();
    const auto* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
    const float viewportHeight = viewport != nullptr ? viewport->size().y : 0.0F;
    // The slack of 1 absorbs rounding. With a viewport of 600 and content of 1500 the end is
    // reached from offset 899; content shorter than the viewport counts as scrolled to its end
    // already at 0.
    return recycling->scrollOffset() + viewportHeight >= recycling->contentHeight() - 1.0F;
}

void MailAndReportsTabScroll::LateUpdate() {
    const auto* recycling = list.Get();
    if (recycling == nullptr || !initDone) {
        return;
    }
    // the paging check runs on each scroll of the list
    const float offset = recycling->scrollOffset();
    // A list at rest asks for nothing. If the window turns a request down because of its delay,
    // the next chance comes with the next movement.
    if (offset != lastOffset_) {
        lastOffset_ = offset;
        if (auto* window = adapterParams.parentScript) {
            window->CheckForTabsUpdate();
        }
    }
}

void MailAndReportsTabScroll::OnDestroy() {
    if (adapter_) {
        if (auto* recycling = list.Get()) {
            // The list received this same adapter in SetUp, and the adapter refers back to this
            // object, so the list is released before the adapter is let go. The callbacks test
            // adapter_ and do nothing after the reset.
            recycling->Release();
        }
        adapter_.reset();
    }
}

}  // namespace MailAndReports
