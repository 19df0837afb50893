#pragma once
// The message list of the conversation shown in the mail window: the player's messages and the other
// player's, each from its own template; new messages are measured and scrolled to over half a second.
#include "communication/chat/ScrollScheme.hpp"
#include "communication/chat/SingleConversationView.hpp"
#include "communication/mail/ConvDialogItemScript.hpp"
#include "communication/mail/MailMessagesScrollItemModel.hpp"
#include "engine/templates/Template.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace MailAndReports {

class MailMessagesScroll;

class BaseConvVH : public Scroll::ScriptHolder<ConvDialogItemScript> {
public:
    using ScriptHolder::ScriptHolder;
};
class ConvItemViewHolderMy : public BaseConvVH {
public:
    using BaseConvVH::BaseConvVH;
};
class ConvItemViewHolder : public BaseConvVH {
public:
    using BaseConvVH::BaseConvVH;
};

class MailMessagesScrollRectAdapter : public Scroll::ScrollAdapter<MailMessagesScrollItemModel, BaseConvVH> {
public:
    engine::Ref<MailMessagesScroll> owner;

    std::unique_ptr<engine::ui::RecyclingListHolder> CreateHolder(int index) override;
    void UpdateHolder(engine::ui::RecyclingListHolder& holder) override;
};

class MailMessagesScroll : public Scroll::MessageScroll<MailMessagesScrollRectAdapter> {
public:
    using MailMessagesScrollRectAdapter = MailAndReports::MailMessagesScrollRectAdapter;
    using Model = MailMessagesScrollItemModel;

    static constexpr float DEFAULT_INITIAL_HEIGHT = 144;
    static constexpr float SCROLL_SECONDS = 0.5f;

    std::shared_ptr<engine::Template> myPrefab;
    std::shared_ptr<engine::Template> otherPrefab;
    // The window's partner menu opener.
    std::function<void()> onUserClicked;
    // The other player of the conversation shown; the models of new messages take it.
    std::function<std::optional<SimpleUserView>()> currentUser;

    // Replaces every message with the conversation's (nothing for an empty or missing list).
    void SetItems(const SingleConversationView& view);
    void AddNewItems(const std::vector<ConversationMessageView>& previews);
    void RefreshItemSize(const std::shared_ptr<Model>& model);

    std::string TypeName() const override { return "MailAndReports::MailMessagesScroll"; }
    static void DescribeFields(engine::FieldList<MailMessagesScroll>& f);

protected:
    void AdapterMade() override { adapter->owner = this; }
    float DefaultInitialHeight() const override { return DEFAULT_INITIAL_HEIGHT; }
    int KeptHolders() const override { return 1; }
    void Remeasure(const std::shared_ptr<Model>& model) override { RefreshItemSize(model); }
    void ScrollToNewest(engine::ui::RecyclingList& list, int last) override;

private:
    static std::vector<std::shared_ptr<Model>> MakeModels(const std::vector<ConversationMessageView>& messages,
                                                          const std::optional<SimpleUserView>& user);
    static engine::Task HideSpinnerWhenDone(engine::Ref<MailMessagesScroll> self,
                                            engine::Ref<engine::ui::RecyclingList> list);
};

}  // namespace MailAndReports
