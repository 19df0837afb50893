#include "communication/chat/ChatScroll.hpp"

#include "engine/templates/FieldList.hpp"

namespace Chat {

// --- adapter ---

float ChatScrollRectAdapter::ItemHeight(int index) {
    const ChatItemModel* model = ModelAt(index);
    if (model != nullptr && model->userId == -1) {
        return EMPTY_HEIGHT;
    }
    return ScrollAdapter::ItemHeight(index);
}

std::unique_ptr<engine::ui::RecyclingListHolder> ChatScrollRectAdapter::CreateHolder(int index) {
    ChatScroll* scroll = owner.Get();
    ChatItemModel* model = ModelAt(index);
    if (scroll == nullptr || model == nullptr) {
        return nullptr;
    }
    if (model->userId == -1) {
        auto* root = Scroll::MakeRow(scroll->emptyInitPrefab, scroll->gameObject(), "chat's placeholder line");
        if (root == nullptr) {
            return nullptr;
        }
        model->lastSize = EMPTY_HEIGHT;
        model->estimatedSize = EMPTY_HEIGHT;  // fixed: never measured
        root->SetSizeDelta({EMPTY_WIDTH, EMPTY_HEIGHT});
        return std::make_unique<EmptyTextViewHolder>(root);
    }
    const bool mine = model->chatItemPreview.isMyMessage;
    auto* root = Scroll::MakeRow(mine ? scroll->myPrefab : scroll->otherPrefab, scroll->gameObject(), "chat");
    if (root == nullptr) {
        return nullptr;
    }
    if (mine) {
        return std::make_unique<ChatMyItemViewHolder>(root);
    }
    return std::make_unique<ChatItemViewHolder>(root);
}

void ChatScrollRectAdapter::UpdateHolder(engine::ui::RecyclingListHolder& holder) {
    auto& vh = static_cast<BaseChatVH&>(holder);
    const int index = vh.itemIndex();
    if (index >= int(data.size())) {
        return;
    }
    const std::shared_ptr<ChatItemModel>& model = data[std::size_t(index)];
    ChatItemScript* script = vh.script.Get();
    const bool placeholder = model->userId == -1;
    const bool same = script != nullptr && script->currentModel && script->currentModel->messageId == model->messageId;
    if (!placeholder && script != nullptr && !same) {
        ChatScroll* scroll = owner.Get();
        script->InitItems(scroll != nullptr ? scroll->onClickAction : ChatScroll::LineAction{}, model,
                          scroll != nullptr ? scroll->onNicknameClicked : ChatScroll::LineAction{});
    }
    RecountSize(vh, true);
}

// --- owner ---

void ChatScroll::DescribeFields(engine::FieldList<ChatScroll>& f) {
    f.Inherit<Scroll::ScrollOwner<ChatScrollRectAdapter>>();
    f.Field("myPrefab", &ChatScroll::myPrefab)
        .Field("otherPrefab", &ChatScroll::otherPrefab)
        .Field("emptyInitPrefab", &ChatScroll::emptyInitPrefab)
        .Field("updateSizeTransform", &ChatScroll::updateSizeTransform);
}

std::vector<std::shared_ptr<ChatItemModel>> ChatScroll::MakeModels(const std::vector<ChatItemPreview>& previews) {
    std::vector<std::shared_ptr<ChatItemModel>> models;
    models.reserve(previews.size());
    for (const ChatItemPreview& preview : previews) {
        models.push_back(std::make_shared<ChatItemModel>(preview));
    }
    return models;
}

void ChatScroll::SetItemCount(int count) {
    if (adapter) {
        adapter->SetItemCount(count);
    }
}

int ChatScroll::ItemCount() const {
    return adapter ? adapter->ItemCount() : 0;
}

void ChatScroll::SetMessages(const std::vector<ChatItemPreview>& previews) {
    if (previews.empty()) {
        return;
    }
    ShowSpinner(true);
    Scroll::RunNow(ReplaceWhenReady(engine::Ref<ChatScroll>(this), MakeModels(previews)), this);
}

engine::Task ChatScroll::ReplaceWhenReady(engine::Ref<ChatScroll> self,
                                          std::vector<std::shared_ptr<ChatItemModel>> models) {
    if (models.empty()) {
        engine::Log::Error("Empty messages!");
        co_return;
    }
    while (self.Get() != nullptr && !self->initDone) {
        co_await engine::NextFrame{};
    }
    ChatScroll* me = self.Get();
    if (me == nullptr || !me->adapter) {
        co_return;
    }
    me->adapter->data = models;
    me->adapter->SetItemCount(int(models.size()));
    Scroll::RunNow(WaitAndShowMessage(self, std::move(models)), me);
}

void ChatScroll::AddNewMessages(const std::vector<ChatItemPreview>& previews) {
    if (previews.empty() || !adapter) {
        return;
    }
    auto models = MakeModels(previews);
    adapter->data.insert(adapter->data.end(), models.begin(), models.end());
    adapter->SetItemCount(int(adapter->data.size()));
    Scroll::RunNow(WaitAndShowMessage(engine::Ref<ChatScroll>(this), std::move(models)), this);
}

void ChatScroll::RefreshMessageSize(const std::shared_ptr<ChatItemModel>& model) {
    if (adapter) {
        adapter->RefreshSize(model);
    }
}

engine::Task ChatScroll::WaitAndShowMessage(engine::Ref<ChatScroll> self,
                                            std::vector<std::shared_ptr<ChatItemModel>> models) {
    if (self.Get() == nullptr) {
        co_return;
    }
    for (const auto& model : models) {
        self->RefreshMessageSize(model);
    }
    for (int i = 0; i < 4; ++i) {
        co_await engine::NextFrame{};
        if (self.Get() == nullptr) {
            co_return;
        }
    }
    ChatScroll* me = self.Get();
    engine::ui::RecyclingList* list = me->adapter ? me->adapter->list() : nullptr;
    const int count = me->ItemCount();
    if (list == nullptr || count == 0) {
        me->ShowSpinner(false);  // nothing to scroll to: never leave the spinner up
        co_return;
    }
    if (me->SpinnerShown()) {
        list->SmoothScrollTo(count - 1, 0, [self](float progress) {
            ChatScroll* s = self.Get();
            return s != nullptr && s->OnScrollProgress(progress);
        });
    } else {
        list->SmoothScrollTo(count - 1, SCROLL_SECONDS);
    }
}

bool ChatScroll::OnScrollProgress(float progress) {
    if (progress >= 1 && !settling_) {
        settling_ = true;
        StartTask(SettleAtBottom(engine::Ref<ChatScroll>(this)));
    }
    return progress <= 1;
}

engine::Task ChatScroll::SettleAtBottom(engine::Ref<ChatScroll> self) {
    auto* scroll = self->scrollRect.Get();
    while (self.Get() != nullptr && scroll != nullptr && self->scrollRect.Get() != nullptr &&
           scroll->velocity().y > 0) {
        co_await engine::EndOfFrame{};
    }
    if (self.Get() == nullptr) {
        co_return;
    }
    if (auto* s = self->scrollRect.Get()) {
        s->SetNormalizedPosition({0, 0});
    }
    for (int i = 0; i < 3; ++i) {
        co_await engine::EndOfFrame{};
    }
    if (auto* s = self->scrollRect.Get()) {
        s->SetNormalizedPosition({0, 0});
    }
    self->ShowSpinner(false);
    self->settling_ = false;
}

}  // namespace Chat
