#pragma once
// A plain row list on the shared list scheme, for the scheme's own tests: one template, the item
// component ItemScript on its root, and a show step set by the test. The spinner hides three ends of frame
// after the first layout pass; rows are assumed 144 high until measured.
#include "communication/chat/ScrollScheme.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestScroll {

using namespace Scroll;

template <class Model, class ItemScript>
class RowScroll;

template <class Model, class ItemScript>
class RowScrollAdapter : public ScrollAdapter<Model, ScriptHolder<ItemScript>> {
public:
    using Holder = ScriptHolder<ItemScript>;
    using Base = ScrollAdapter<Model, Holder>;

    engine::Ref<RowScroll<Model, ItemScript>> owner;

    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int index) override {
        auto* scroll = owner.Get();
        if (scroll == nullptr || this->ModelAt(index) == nullptr) {
            return nullptr;
        }
        auto* root = MakeRow(scroll->prefab, scroll->gameObject(), scroll->ListName());
        return root != nullptr ? std::make_unique<Holder>(root) : nullptr;
    }
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override {
        auto& vh = static_cast<Holder&>(holder);
        const int index = vh.itemIndex();
        auto* scroll = owner.Get();
        if (index >= int(this->data.size()) || scroll == nullptr) {
            return;
        }
        if (ItemScript* script = vh.script.Get(); script != nullptr && scroll->showItem) {
            scroll->showItem(*script, this->data[std::size_t(index)]);
        }
        this->RecountSize(vh, false);
    }

protected:
    void OnFirstLayout() override {
        if (auto* scroll = owner.Get(); scroll != nullptr && this->krytilkoGO) {
            scroll->StartTask(HideSpinner(owner));
        }
    }

private:
    static engine::Task HideSpinner(engine::Ref<RowScroll<Model, ItemScript>> self) {
        for (int i = 0; i < 3; ++i) {
            co_await engine::EndOfFrame{};
        }
        if (auto* s = self.Get()) {
            s->ShowSpinner(false);
        }
    }
};

template <class Model, class ItemScript>
class RowScroll : public ScrollOwner<RowScrollAdapter<Model, ItemScript>> {
public:
    using ModelPtr = std::shared_ptr<Model>;
    using Owner = ScrollOwner<RowScrollAdapter<Model, ItemScript>>;

    std::shared_ptr<engine::Template> prefab;
    // The screen's show step for one item (each list's item component decides what it shows).
    std::function<void(ItemScript&, const ModelPtr&)> showItem;

    // Replaces every item once the list is set up; an empty list is logged and changes nothing.
    void SetItems(std::vector<ModelPtr> newModels) {
        RunNow(Replace(engine::Ref<RowScroll>(this), std::move(newModels)), this);
    }
    // Appends behind the items; before the list is set up the models go in front of what it then holds.
    void AddNewItems(std::vector<ModelPtr> newModels) {
        if (this->initDone && this->adapter) {
            auto& data = this->adapter->data;
            data.insert(data.end(), newModels.begin(), newModels.end());
            this->adapter->SetItemCount(int(data.size()));
            return;
        }
        RunNow(InsertWhenReady(engine::Ref<RowScroll>(this), std::move(newModels)), this);
    }
    // In front of every item.
    void InsertAtTop(std::vector<ModelPtr> newModels) {
        if (this->initDone && this->adapter) {
            auto& data = this->adapter->data;
            data.insert(data.begin(), newModels.begin(), newModels.end());
            this->adapter->SetItemCount(int(data.size()));
            return;
        }
        RunNow(InsertWhenReady(engine::Ref<RowScroll>(this), std::move(newModels)), this);
    }
    void RefreshItemSize(const ModelPtr& model) {
        if (this->adapter) {
            this->adapter->RefreshSize(model);
        }
    }
    // The item component of an item in view, or null.
    ItemScript* ScriptOf(int index) const {
        auto* holder = this->adapter ? this->adapter->HolderOf(index) : nullptr;
        return holder != nullptr ? holder->script.Get() : nullptr;
    }
    std::vector<ModelPtr>* data() { return this->adapter ? &this->adapter->data : nullptr; }
    void SetItemCount(int count) {
        if (this->adapter) {
            this->adapter->SetItemCount(count);
        }
    }
    int ItemCount() const { return this->adapter ? this->adapter->ItemCount() : 0; }

    static void DescribeFields(engine::FieldList<RowScroll>& f) {
        f.template Inherit<Owner>();
        f.Field("prefab", &RowScroll::prefab);
    }

    virtual const char* ListName() const { return "list"; }

protected:
    void AdapterMade() override { this->adapter->owner = this; }
    float DefaultInitialHeight() const override { return 144; }

private:
    static engine::Task Replace(engine::Ref<RowScroll> self, std::vector<ModelPtr> models) {
        if (self.Get() == nullptr) {
            co_return;
        }
        if (models.empty()) {
            engine::Log::Error("Empty items!");
            co_return;
        }
        while (self.Get() != nullptr && !self->initDone) {
            co_await engine::NextFrame{};
        }
        if (auto* me = self.Get(); me != nullptr && me->adapter) {
            me->adapter->data = std::move(models);
            me->adapter->SetItemCount(int(me->adapter->data.size()));
        }
    }
    static engine::Task InsertWhenReady(engine::Ref<RowScroll> self, std::vector<ModelPtr> models) {
        while (self.Get() != nullptr && !self->initDone) {
            co_await engine::NextFrame{};
        }
        auto* me = self.Get();
        if (me == nullptr || !me->adapter) {
            co_return;
        }
        auto& data = me->adapter->data;
        // what waited for the set-up goes in front of what came after it
        data.insert(data.begin(), models.begin(), models.end());
        me->adapter->SetItemCount(int(data.size()));
    }
};


}  // namespace TestScroll
