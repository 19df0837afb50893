#pragma once
// What the variable-height lists of the chat and the mail conversations share, on the engine's recycling
// list (the mail rows and the news run lists of their own): models that remember their measured height,
// holders that stay invisible while their height is unknown, the adapter's answers to the list, the
// measuring routines and the owner component that sets the list up three frames after its first frame.
//
//     class MyScroll : public ScrollOwner<MyAdapter> { ... };   // MyAdapter : ScrollAdapter<MyModel, MyHolder>
//
// Holders are never reused: each shows one item from when it comes into view until it leaves.
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Scroll {

// Runs a routine on the shared immediate queue, or on the host when there is no queue manager (tests
// without one, shutdown). The routine must check its own objects after each wait.
inline void RunNow(engine::Task task, engine::Component* host) {
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->RunNow(std::move(task));
    } else if (host != nullptr) {
        host->StartTask(std::move(task));
    }
}

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* o = object.Get()) {
        o->SetActive(active);
    }
}

inline bool IsShown(const engine::Ref<engine::SceneObject>& object) {
    const auto* o = object.Get();
    return o != nullptr && o->activeSelf();
}

// A row view made from a template, or null (logged) when there is none.
inline engine::ui::RectTransform* MakeRow(const std::shared_ptr<engine::Template>& prefab,
                                          engine::SceneObject* parent, const char* listName) {
    if (!prefab) {
        engine::Log::Error(std::string("No row template for the ") + listName);
        return nullptr;
    }
    engine::SceneObject* object = engine::TemplateLoader::Instantiate(*prefab, parent);
    return object != nullptr ? engine::ui::RectTransform::Of(object) : nullptr;
}

// The height part of every list model.
struct ItemModel {
    // The height measured for the current viewport width; -1 unknown.
    float estimatedSize = -1;
    // The last height ever measured; -1 never.
    float lastSize = -1;
};

// The holder part of every list: the row's fitter (on only while its height is measured) and its fading
// group (transparent meanwhile).
class ViewHolder : public engine::ui::RecyclingListHolder {
public:
    using RecyclingListHolder::RecyclingListHolder;

    engine::Ref<engine::ui::ContentSizeFitter> contentSizeFitter;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void CollectViews() override {
        engine::SceneObject* object = root() != nullptr ? root()->gameObject() : nullptr;
        if (object == nullptr) {
            return;
        }
        contentSizeFitter = object->GetComponent<engine::ui::ContentSizeFitter>();
        if (auto* fitter = contentSizeFitter.Get()) {
            fitter->SetEnabled(false);
        }
        canvasGroup = object->GetComponent<engine::ui::CanvasGroup>();
        CollectScript(*object);
    }

    bool ContentFitPending() const { return contentFitPending_; }
    void SetContentFitPending(bool pending) {
        contentFitPending_ = pending;
        sizePending = pending;
        if (auto* fitter = contentSizeFitter.Get()) {
            fitter->SetEnabled(pending);
        }
        if (auto* group = canvasGroup.Get()) {
            group->SetAlpha(pending ? 0.0f : 1.0f);
        }
    }

protected:
    virtual void CollectScript(engine::SceneObject& /*root*/) {}

private:
    bool contentFitPending_ = false;
};

// A holder whose row carries the item component Script.
template <class Script>
class ScriptHolder : public ViewHolder {
public:
    using ViewHolder::ViewHolder;
    engine::Ref<Script> script;

protected:
    void CollectScript(engine::SceneObject& object) override { script = object.GetComponent<Script>(); }
};

// The list's parameters that every list shares; each list adds its templates.
struct Params {
    engine::ui::RecyclingListParams list;
    // The waiting spinner shown over the list.
    engine::Ref<engine::SceneObject> krytilkoGO;
    // The height assumed for an item never measured.
    float prefabInitialHeight = 200;
};

// The adapter's shared answers. Model derives from ItemModel; data holds the models in display order.
template <class Model, class Holder>
class ScrollAdapter : public engine::ui::RecyclingListAdapter,
                      public std::enable_shared_from_this<ScrollAdapter<Model, Holder>> {
public:
    using ModelPtr = std::shared_ptr<Model>;

    std::vector<ModelPtr> data;
    engine::Ref<engine::SceneObject> krytilkoGO;
    float prefabInitialHeight = 200;

    // The list's own initialisation, then the spinner and the holders kept in memory (negative: the list's).
    void Initialize(engine::ui::RecyclingList* recyclingList, const Params& params, int keptHolders) {
        list_ = recyclingList;
        krytilkoGO = params.krytilkoGO;
        prefabInitialHeight = params.prefabInitialHeight;
        if (recyclingList == nullptr) {
            engine::Log::Error("A scroll list has no recycling list to initialise");
            return;
        }
        recyclingList->Initialize(params.list, this->shared_from_this());
        if (keptHolders >= 0) {
            recyclingList->SetHeldHolders(keptHolders);
        }
        const std::weak_ptr<ScrollAdapter> weak = this->shared_from_this();
        recyclingList->onItemMeasured = [weak](engine::ui::RecyclingListHolder& holder) {
            if (auto self = weak.lock()) {
                self->OnItemMeasured(static_cast<Holder&>(holder));
            }
        };
        recyclingList->onViewportResized = [weak] {
            if (auto self = weak.lock()) {
                self->OnViewportResized();
            }
        };
        recyclingList->onFirstLayout = [weak] {
            if (auto self = weak.lock()) {
                self->OnFirstLayout();
            }
        };
    }

    engine::ui::RecyclingList* list() const { return list_.Get(); }
    bool initialized() const {
        const auto* l = list_.Get();
        return l != nullptr && l->initialized() && l->adapter().get() == this;
    }
    Model* ModelAt(int index) const {
        return index >= 0 && index < int(data.size()) ? data[std::size_t(index)].get() : nullptr;
    }
    void SetItemCount(int count) {
        if (initialized()) {
            list_->SetItemCount(count);
        }
    }
    int ItemCount() const { return initialized() ? list_->itemCount() : 0; }

    float ItemHeight(int index) override {
        const Model* model = ModelAt(index);
        if (model == nullptr) {
            return prefabInitialHeight;
        }
        if (model->estimatedSize != -1) {
            return model->estimatedSize;
        }
        if (model->lastSize != -1) {
            return model->lastSize;
        }
        return prefabInitialHeight;
    }
    float ItemWidth(int /*index*/) override { return -1; }
    bool IsRecyclable(const engine::ui::RecyclingListHolder& /*holder*/, int /*newIndex*/) override {
        return false;
    }

    // The size check of a shown item: an unknown height is measured (the item invisible meanwhile).
    void RecountSize(Holder& holder, bool remeasure) {
        const Model* model = ModelAt(holder.itemIndex());
        if (model != nullptr && model->estimatedSize != -1) {
            holder.SetContentFitPending(false);
            return;
        }
        holder.SetContentFitPending(true);
        if (remeasure) {
            StartUpdateHeight(holder);
        }
        if (auto* l = list_.Get()) {
            l->ScheduleTwinPass();
        }
    }

    // Re-measures the model now when its holder is in view (and accepted), else when it comes into view.
    void RefreshSize(const ModelPtr& model, const std::function<bool(Holder&)>& accept = {}) {
        const auto it = std::find(data.begin(), data.end(), model);
        if (it == data.end() || !model) {
            return;
        }
        Holder* holder = HolderOf(int(it - data.begin()));
        if (holder != nullptr && (!accept || accept(*holder))) {
            StartUpdateHeight(*holder);
        } else {
            model->estimatedSize = -1;
        }
    }

    Holder* HolderOf(int index) const {
        auto* l = list_.Get();
        return l != nullptr && initialized() ? static_cast<Holder*>(l->HolderOf(index)) : nullptr;
    }

    void StartUpdateHeight(Holder& holder) {
        RunNow(UpdateHeight(this->shared_from_this(), holder.itemIndex(),
                            engine::Ref<engine::ui::RectTransform>(holder.root())),
               list_.Get());
    }

protected:
    virtual void OnFirstLayout() {}

private:
    void OnItemMeasured(Holder& holder) {
        Model* model = ModelAt(holder.itemIndex());
        if (model != nullptr && holder.root() != nullptr) {
            model->estimatedSize = holder.root()->size().y;
            model->lastSize = model->estimatedSize;
        }
        holder.SetContentFitPending(false);
    }
    void OnViewportResized() {
        for (const ModelPtr& model : data) {
            model->estimatedSize = -1;
        }
    }

    // Lays the item out with its fitter, then gives the list its real height.
    static engine::Task UpdateHeight(std::shared_ptr<ScrollAdapter> self, int index,
                                     engine::Ref<engine::ui::RectTransform> root) {
        Holder* holder = self->HolderOf(index);
        if (holder == nullptr || holder->root() != root.Get()) {
            co_return;
        }
        holder->SetContentFitPending(true);
        co_await engine::EndOfFrame{};
        holder = self->HolderOf(index);
        if (holder == nullptr || root.Get() == nullptr || holder->root() != root.Get()) {
            co_return;  // the item left the view: it is measured when it comes back
        }
        const float height = root->size().y;
        self->list_->RequestItemSize(index, height);
        if (Model* model = self->ModelAt(index)) {
            model->estimatedSize = height;
            model->lastSize = height;
        }
        holder->SetContentFitPending(false);
    }

    engine::Ref<engine::ui::RecyclingList> list_;
};

// The owner component: makes its adapter at its first frame and initialises it three frames later.
template <class Adapter>
class ScrollOwner : public engine::Component, public engine::ui::IEndDragHandler {
public:
    std::shared_ptr<Adapter> adapter;
    bool initDone = false;
    // The recycling list to drive; the one on this object when unset (one is added when there is none).
    engine::Ref<engine::ui::RecyclingList> recyclingList;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::SceneObject> krytilkoGO;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    // The height assumed for an item never measured; zero or less takes the list's code default.
    float prefabInitialHeight = -1;

    void Start() override {
        adapter = std::make_shared<Adapter>();
        initDone = false;
        AdapterMade();
        StartTask(WaitAndInit());
    }
    void OnDestroy() override {
        if (adapter) {
            if (auto* l = recyclingList.Get(); l != nullptr && l->adapter() == adapter) {
                l->Release();
            }
        }
    }
    // Screens switch vertical scrolling off during a pull; the end of a drag gives it back.
    void OnEndDrag(engine::ui::PointerEventData& /*data*/) override {
        if (auto* s = scrollRect.Get(); s != nullptr && !s->vertical()) {
            s->SetVertical(true);
        }
    }

    static void DescribeFields(engine::FieldList<ScrollOwner>& f) {
        f.Field("recyclingList", &ScrollOwner::recyclingList)
            .Field("scrollRect", &ScrollOwner::scrollRect)
            .Field("krytilkoGO", &ScrollOwner::krytilkoGO)
            .Field("spacing", &ScrollOwner::spacing)
            .Field("paddingTop", &ScrollOwner::paddingTop)
            .Field("paddingBottom", &ScrollOwner::paddingBottom)
            .Field("prefabInitialHeight", &ScrollOwner::prefabInitialHeight);
    }

    void ShowSpinner(bool shown) { SetActive(krytilkoGO, shown); }
    bool SpinnerShown() const { return IsShown(krytilkoGO); }

protected:
    virtual void AdapterMade() {}
    virtual float DefaultInitialHeight() const = 0;
    // Holders kept in memory; negative keeps the list's default.
    virtual int KeptHolders() const { return -1; }

    Params MakeParams() {
        Params params;
        if (!recyclingList) {
            recyclingList = this->gameObject()->template GetComponent<engine::ui::RecyclingList>();
            if (!recyclingList) {
                recyclingList = this->gameObject()->template AddComponent<engine::ui::RecyclingList>();
            }
        }
        if (!scrollRect) {
            scrollRect = this->gameObject()->template GetComponent<engine::ui::ScrollRect>();
        }
        params.list.scrollRect = scrollRect.Get();
        params.list.spacing = spacing;
        params.list.paddingTop = paddingTop;
        params.list.paddingBottom = paddingBottom;
        params.krytilkoGO = krytilkoGO;
        params.prefabInitialHeight =
            prefabInitialHeight > 0 ? prefabInitialHeight : DefaultInitialHeight();
        return params;
    }

private:
    engine::Task WaitAndInit() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame{};
        }
        const Params params = MakeParams();
        adapter->Initialize(recyclingList.Get(), params, KeptHolders());
        initDone = true;
    }
};

// The owner of a message list (the chat's lines, a conversation's messages): a replace shows the spinner,
// both a replace and an append re-measure the new items, wait four frames and scroll to the newest one.
template <class Adapter>
class MessageScroll : public ScrollOwner<Adapter> {
public:
    using ModelPtr = typename Adapter::ModelPtr;

    void SetItemCount(int count) {
        if (this->adapter) {
            this->adapter->SetItemCount(count);
        }
    }
    int ItemCount() const { return this->adapter ? this->adapter->ItemCount() : 0; }

protected:
    // Nothing for an empty list; otherwise the spinner shows until the list rests at the newest item.
    void ReplaceAll(std::vector<ModelPtr> models, const char* emptyError) {
        if (models.empty()) {
            return;
        }
        this->ShowSpinner(true);
        RunNow(ReplaceWhenReady(engine::Ref<MessageScroll>(this), std::move(models), emptyError), this);
    }
    // Appends at once, without waiting for the set-up (a list not set up yet takes the count then).
    void Append(std::vector<ModelPtr> models) {
        if (models.empty() || !this->adapter) {
            return;
        }
        auto& data = this->adapter->data;
        data.insert(data.end(), models.begin(), models.end());
        this->adapter->SetItemCount(int(data.size()));
        RunNow(WaitAndShowMessage(engine::Ref<MessageScroll>(this), std::move(models)), this);
    }
    virtual void Remeasure(const ModelPtr& model) = 0;
    // The list holds items; last is the newest one's index.
    virtual void ScrollToNewest(engine::ui::RecyclingList& list, int last) = 0;

private:
    static engine::Task ReplaceWhenReady(engine::Ref<MessageScroll> self, std::vector<ModelPtr> models,
                                         const char* emptyError) {
        if (models.empty()) {
            engine::Log::Error(emptyError);
            co_return;
        }
        while (self.Get() != nullptr && !self->initDone) {
            co_await engine::NextFrame{};
        }
        MessageScroll* me = self.Get();
        if (me == nullptr || !me->adapter) {
            co_return;
        }
        me->adapter->data = models;
        me->adapter->SetItemCount(int(models.size()));
        RunNow(WaitAndShowMessage(self, std::move(models)), me);
    }
    static engine::Task WaitAndShowMessage(engine::Ref<MessageScroll> self, std::vector<ModelPtr> models) {
        if (self.Get() == nullptr) {
            co_return;
        }
        for (const auto& model : models) {
            self->Remeasure(model);
        }
        for (int i = 0; i < 4; ++i) {
            co_await engine::NextFrame{};
            if (self.Get() == nullptr) {
                co_return;
            }
        }
        MessageScroll* me = self.Get();
        engine::ui::RecyclingList* list = me->adapter ? me->adapter->list() : nullptr;
        const int count = me->ItemCount();
        if (list == nullptr || count == 0) {
            me->ShowSpinner(false);  // nothing to scroll to: never leave the spinner up
            co_return;
        }
        me->ScrollToNewest(*list, count - 1);
    }
};

}  // namespace Scroll
