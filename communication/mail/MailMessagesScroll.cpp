/*
 * Turns conversation messages into models, and models into rows built from one of two templates.
 * SetItems and AddNewItems both go through MakeModels before handing over to the shared scroll
 * base, which then asks the adapter for holders and has them filled. Message ids decide whether a
 * holder already shows the right message and which row to measure again. Scrolling to the newest
 * message also takes down the spinner if it is up.
 */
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
    // The side is fixed when the row is made, since the two templates differ; an own message gets
    // myPrefab and its matching holder type.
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
    // The cast holds because CreateHolder makes only the two types derived from BaseConvVH.
    auto& vh = static_cast<BaseConvVH&>(holder);
    const int index = vh.itemIndex();
    // A holder may carry an index past the end of the data; it is then left untouched.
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
    // Measured after the script has its new content, because the height depends on it; the early
    // return above skips this for an unchanged message.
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
        // Without a known other player the model carries a default-made user, so the row script
        // always receives a value.
        model->userView = user.value_or(SimpleUserView{});
        models.push_back(std::move(model));
    }
    return models;
}

void MailMessagesScroll::SetItems(const SingleConversationView& view) {
    if (view.conversation) {
        ReplaceAll(MakeModels(*view.conversation, view.user), "Empty items!");
    }
}

void MailMessagesScroll::AddNewItems(const std::vector<ConversationMessageView>& previews) {
    // The callback is optional: when the window has not set it, the models are made without a
    // player.
    Append(MakeModels(previews, currentUser ? currentUser() : std::nullopt));
}

void MailMessagesScroll::RefreshItemSize(const std::shared_ptr<Model>& model) {
    if (!adapter || !model) {
        return;
    }
    // Rows are matched by message id and not by model pointer, so a row showing another model of
    // the same message is found as well.
    adapter->RefreshSize(model, [model](BaseConvVH& holder) {
        const auto* script = holder.script.Get();
        return script != nullptr && script->currentModel &&
               script->currentModel->messageView.messageId == model->messageView.messageId;
    });
}

void MailMessagesScroll::ScrollToNewest(engine::ui::RecyclingList& list, int last) {
    if (!SpinnerShown()) {
        list.SmoothScrollTo(last, SCROLL_SECONDS);
        return;
    }
    // The callback and the task hold references and not a raw pointer, since the list component
    // can be destroyed before the scroll ends.
    const engine::Ref<MailMessagesScroll> self(this);
    list.SmoothScrollTo(last, SCROLL_SECONDS, [self](float progress) {
        if (progress >= 1) {
            if (auto* s = self.Get()) {
                s->ShowSpinner(false);
            }
        }
        return progress <= 1;
    });
    // Second way to hide the spinner, for a scroll that stops before progress reaches 1; when both
    // happen, the spinner is just hidden twice.
    StartTask(HideSpinnerWhenDone(self, engine::Ref<engine::ui::RecyclingList>(&list)));
}

// Static, with its references taken by value, so that the waiting coroutine owns them across
// frames; it checks both again after each wait.
engine::Task MailMessagesScroll::HideSpinnerWhenDone(engine::Ref<MailMessagesScroll> self,
                                                     engine::Ref<engine::ui::RecyclingList> list) {
    // a drag takes the scroll over before it ends: the spinner must not stay up
    while (list.Get() != nullptr && list->smoothScrolling()) {
        co_await engine::NextFrame{};
    }
    if (auto* s = self.Get()) {
        s->ShowSpinner(false);
    }
}

}  // namespace MailAndReports
