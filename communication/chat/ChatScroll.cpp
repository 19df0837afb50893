/*
 * Turns chat records into rows of a recycling list. ChatScroll wraps each record in a model and
 * hands the models to its base class; the adapter then creates a row of the fitting template for a
 * model and fills it through ChatItemScript. After the list is replaced, ScrollToNewest jumps to
 * the last line under the spinner, OnScrollProgress notices the arrival, and SettleAtBottom pins
 * the position and hides the spinner. settling_ keeps that last step from running twice at once.
 */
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

// Returns null when the owner, the model or the row cannot be had. The row's template depends on
// the model, so a holder made for one kind of line does not suit another.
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
        // Both sizes are set to the height that ItemHeight reports for the placeholder, so the
        // list's stored and reported heights agree.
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
    // The cast relies on the holders coming from CreateHolder, whose types all derive from
    // BaseChatVH.
    auto& vh = static_cast<BaseChatVH&>(holder);
    const int index = vh.itemIndex();
    // A holder can still carry an index from before the list shrank: with 5 lines left, index 5 or
    // above is ignored.
    if (index >= int(data.size())) {
        return;
    }
    const std::shared_ptr<ChatItemModel>& model = data[std::size_t(index)];
    ChatItemScript* script = vh.script.Get();
    const bool placeholder = model->userId == -1;
    // A row already showing this message id is not filled again; a row reused for another id is.
    // The size is recounted in either case.
    const bool same = script != nullptr && script->currentModel && script->currentModel->messageId == model->messageId;
    if (!placeholder && script != nullptr && !same) {
        ChatScroll* scroll = owner.Get();
        // Without an owner the actions are empty functions, which the line tests for before
        // calling.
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
        // Models are shared because a running measurement holds its model too, and may outlast the
        // list that contained it.
        models.push_back(std::make_shared<ChatItemModel>(preview));
    }
    return models;
}

void ChatScroll::SetMessages(const std::vector<ChatItemPreview>& previews) {
    ReplaceAll(MakeModels(previews), "Empty messages!");
}

void ChatScroll::AddNewMessages(const std::vector<ChatItemPreview>& previews) {
    Append(MakeModels(previews));
}

void ChatScroll::RefreshMessageSize(const std::shared_ptr<ChatItemModel>& model) {
    // Does nothing until the adapter exists.
    if (adapter) {
        adapter->RefreshSize(model);
    }
}

// New lines in an open room glide into view over SCROLL_SECONDS. A zero duration is used while the
// spinner is up, with a callback that leads to hiding it.
void ChatScroll::ScrollToNewest(engine::ui::RecyclingList& list, int last) {
    if (!SpinnerShown()) {
        list.SmoothScrollTo(last, SCROLL_SECONDS);
        return;
    }
    // with the spinner up the jump is at once; the spinner waits for the list to rest at the bottom
    const engine::Ref<ChatScroll> self(this);
    list.SmoothScrollTo(last, 0, [self](float progress) {
        ChatScroll* s = self.Get();
        return s != nullptr && s->OnScrollProgress(progress);
    });
}

bool ChatScroll::OnScrollProgress(float progress) {
    // Progress 0.4 starts nothing, the first 1 starts the settling, and another 1 meanwhile is
    // ignored because settling_ is already set.
    if (progress >= 1 && !settling_) {
        settling_ = true;
        StartTask(SettleAtBottom(engine::Ref<ChatScroll>(this)));
    }
    return progress <= 1;
}

engine::Task ChatScroll::SettleAtBottom(engine::Ref<ChatScroll> self) {
    auto* scroll = self->scrollRect.Get();
    // Lets leftover upward motion die out frame by frame first, as it would carry the list away
    // from the position set next. With no scroll rect there is nothing to wait for.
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
    // Hidden only after the position has been set twice, three frames apart, so row heights that
    // change in between do not show. Clearing settling_ lets the next replacement settle again.
    self->ShowSpinner(false);
    self->settling_ = false;
}

}  // namespace Chat
