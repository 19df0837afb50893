#include "communication/mail/MailMessagesScroll.hpp"

#include "engine/templates/FieldList.hpp"

namespace MailAndReports {

// --- adapter ---

std::unique_ptr<engine::ui::RecyclingListHolder> MailMessagesScrollRectAdapter::CreateHolder(int index) {
    MailMessagesScroll* scroll = owner.Get();
    const MailMessagesScrollItemModel* model = ModelAt(index);
    if (scroll == nullptr || model == nullptr) {
        return nullptr;
    }
    const bool mine = model->messageView.isMyMessage;
    auto* root = Scroll::MakeRow(mine ? scroll->myPrefab : scroll->otherPrefab, scroll->gameObject(), "conversation");
    if (root == nullptr) {
        return nullptr;
    }
    if (mine) {
        return std::make_unique<ConvItemViewHolderMy>(root);
    }
    return std::make_unique<ConvItemViewHolder>(root);
}

void MailMessagesScrollRectAdapter::UpdateHolder(engine::ui::RecyclingListHolder& holder) {
    auto& vh = static_cast<BaseConvVH&>(holder);
    const int index = vh.itemIndex();
    if (index >= int(data.size())) {
        return;
    }
    const std::shared_ptr<MailMessagesScrollItemModel>& model = data[std::size_t(index)];
    ConvDialogItemScript* script = vh.script.Get();
    if (script != nullptr && script->currentModel &&
        script->currentModel->messageView.messageId == model->messageView.messageId) {
        return;  // the same message: nothing to redraw
    }
    if (script != nullptr) {
        MailMessagesScroll* scroll = owner.Get();
        script->InitItems(scroll != nullptr ? scroll->onUserClicked : std::function<void()>{}, model, model->userView);
    }
    RecountSize(vh, true);
}

// --- owner ---

void MailMessagesScroll::DescribeFields(engine::FieldList<MailMessagesScroll>& f) {
    f.Inherit<Scroll::ScrollOwner<MailMessagesScrollRectAdapter>>();
    f.Field("myPrefab", &MailMessagesScroll::myPrefab).Field("otherPrefab", &MailMessagesScroll::otherPrefab);
}

std::vector<std::shared_ptr<MailMessagesScroll::Model>> MailMessagesScroll::MakeModels(
    const std::vector<ConversationMessageView>& messages, const std::optional<SimpleUserView>& user) {
    std::vector<std::shared_ptr<Model>> models;
    models.reserve(messages.size());
    for (const ConversationMessageView& message : messages) {
        auto model = std::make_shared<Model>();
        model->messageView = message;
        model->userView = user.value_or(SimpleUserView{});
        models.push_back(std::move(model));
    }
    return models;
}

void MailMessagesScroll::SetItemCount(int count) {
    if (adapter) {
        adapter->SetItemCount(count);
    }
}

int MailMessagesScroll::ItemCount() const {
    return adapter ? adapter->ItemCount() : 0;
}

void MailMessagesScroll::SetItems(const SingleConversationView& view) {
    if (!view.conversation || view.conversation->empty()) {
        return;
    }
    ShowSpinner(true);
    Scroll::RunNow(ReplaceWhenReady(engine::Ref<MailMessagesScroll>(this), MakeModels(*view.conversation, view.user)),
                   this);
}

engine::Task MailMessagesScroll::ReplaceWhenReady(engine::Ref<MailMessagesScroll> self,
                                                  std::vector<std::shared_ptr<Model>> models) {
    if (models.empty()) {
        engine::Log::Error("Empty items!");
        co_return;
    }
    while (self.Get() != nullptr && !self->initDone) {
        co_await engine::NextFrame{};
    }
    MailMessagesScroll* me = self.Get();
    if (me == nullptr || !me->adapter) {
        co_return;
    }
    me->adapter->data = models;
    me->adapter->SetItemCount(int(models.size()));
    Scroll::RunNow(WaitAndShowMessage(self, std::move(models)), me);
}

void MailMessagesScroll::AddNewItems(const std::vector<ConversationMessageView>& previews) {
    if (previews.empty() || !adapter) {
        return;
    }
    auto models = MakeModels(previews, currentUser ? currentUser() : std::nullopt);
    adapter->data.insert(adapter->data.end(), models.begin(), models.end());
    adapter->SetItemCount(int(adapter->data.size()));
    Scroll::RunNow(WaitAndShowMessage(engine::Ref<MailMessagesScroll>(this), std::move(models)), this);
}

void MailMessagesScroll::RefreshItemSize(const std::shared_ptr<Model>& model) {
    if (!adapter || !model) {
        return;
    }
    adapter->RefreshSize(model, [model](BaseConvVH& holder) {
        const auto* script = holder.script.Get();
        return script != nullptr && script->currentModel &&
               script->currentModel->messageView.messageId == model->messageView.messageId;
    });
}

engine::Task MailMessagesScroll::WaitAndShowMessage(engine::Ref<MailMessagesScroll> self,
                                                    std::vector<std::shared_ptr<Model>> models) {
    if (self.Get() == nullptr) {
        co_return;
    }
    for (const auto& model : models) {
        self->RefreshItemSize(model);
    }
    for (int i = 0; i < 4; ++i) {
        co_await engine::NextFrame{};
        if (self.Get() == nullptr) {
            co_return;
        }
    }
    MailMessagesScroll* me = self.Get();
    engine::ui::RecyclingList* list = me->adapter ? me->adapter->list() : nullptr;
    const int count = me->ItemCount();
    if (list == nullptr || count == 0) {
        me->ShowSpinner(false);
        co_return;
    }
    std::function<bool(float)> onProgress;
    if (me->SpinnerShown()) {
        onProgress = [self](float progress) {
            if (progress >= 1) {
                if (auto* s = self.Get()) {
                    s->ShowSpinner(false);
                }
            }
            return progress <= 1;
        };
    }
    list->SmoothScrollTo(count - 1, SCROLL_SECONDS, onProgress);
    // a drag takes the scroll over before it ends: the spinner must not stay up
    while (self.Get() != nullptr && list == self->adapter->list() && list->smoothScrolling()) {
        co_await engine::NextFrame{};
    }
    if (auto* s = self.Get(); s != nullptr && onProgress) {
        s->ShowSpinner(false);
    }
}

}  // namespace MailAndReports
